#pragma once
// The update editor window (TForm10): the "Race Data" and "Championship Data" sections,
// their arrows and mode labels, the Cancel, Save, Delete and Help buttons, a box to go
// straight to a race, and a status line naming the file edited and what the last save
// did. The window keeps no logic of its own: it hands every user action to the core's
// UpdateEditor through its typed controls and then shows the editor's state in every
// control. One editor object serves the whole run, so the day and month keep their
// values from one opening to the next.

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/update/UpdateInputs.h"
#include "gui/platform/AppContext.h"
#include "gui/update/UpdateControls.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWindow;

namespace velmora {
struct Database;
class UpdateEditor;
} // namespace velmora

namespace velmora::gui {

class UpdateEditorWindow : public QDialog {
    Q_OBJECT
public:
    // `files` reads and writes "update.txt" and its safety copies in the program
    // directory of `context.settings`; both must outlive the window.
    UpdateEditorWindow(AppContext& context, FileSystem& files, QWidget* parent = nullptr);
    ~UpdateEditorWindow() override;

    // The update help window (TForm9), shown by Help and closed by Cancel.
    void setHelpWindow(QWidget* help) { help_ = help; }

    // Shows the window modally (the main window's "Update Database").
    int openModal();

    // The editor behind the window (null before the first opening with a database).
    UpdateEditor* editor() const { return editor_.get(); }

    void done(int result) override;
    // The title bar's close box: asks Cancel's question when something was changed, but
    // leaves the help window open.
    void reject() override;

signals:
    // Emitted as the window opens, before it reads the file: the owner answers with
    // setDatabase (the name lists and season range of the start-up).
    void opening();

public slots:
    // Until a database is given the window opens with nothing to edit.
    void setDatabase(const velmora::Database* db);
    void cancel();   // Button1, and the Escape key
    void showHelp(); // Button3
    void save();     // Button2, and Ctrl+S
    void goToRace(); // the GoToRace box

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildRaceGroup(QWidget* group);
    void buildChampionshipGroup(QWidget* group);
    QGroupBox* makeGroup(const SectionDef& section, QWidget* parent);
    // The top row of a section: its check box, the arrows and the mode label.
    QHBoxLayout* sectionTop(const SectionDef& section, QWidget* group, QCheckBox*& check, QLabel*& mode);
    QWidget* makeInput(const UpdateInput& input, QWidget* parent);
    QLabel* caption(const QString& text, QWidget* parent);
    QComboBox* makeCombo(update::Combo c, QWidget* parent);
    QSpinBox* makeSpin(update::Spin s, QWidget* parent);
    QDoubleSpinBox* makePoints(update::Points p, QWidget* parent);
    QLineEdit* makeEdit(update::Edit e, QWidget* parent);
    QToolButton* makeArrow(update::Command c, Qt::ArrowType arrow, QWidget* parent);

    // Opening: the window's place, the comment memo's look, the editor's opening.
    void openEditor();
    void applyMemoStyle();
    // Hands a press of a button to the editor and shows the result.
    bool press(update::Command c);
    // Shows the editor's state; a control already showing the value is left alone, so
    // typing is never disturbed.
    void refresh();
    void restoreHelpOwner();
    // Puts the help window beside this one, where it covers none of the inputs.
    void placeHelpBeside();

    AppContext& context_;
    FileSystem& files_;
    const Database* database_ = nullptr;
    const Database* editorDatabase_ = nullptr;
    std::unique_ptr<UpdateEditor> editor_;
    QWidget* help_ = nullptr;
    QWindow* helpOwner_ = nullptr; // the help window's own transient parent while we lend ours
    bool helpLent_ = false;
    bool refreshing_ = false;
    int labelCount_ = 1;

    std::array<QComboBox*, 19> combos_{};      // by ComboBox number
    std::array<QSpinBox*, 17> spins_{};        // by SpinEdit number
    std::array<QDoubleSpinBox*, 17> points_{}; // SpinEdit8 and SpinEdit11
    std::array<QLineEdit*, 6> edits_{};        // by Edit number
    std::array<std::vector<std::string>, 19> shownItems_;
    QPlainTextEdit* memo1_ = nullptr;
    QCheckBox* checkBox1_ = nullptr;
    QCheckBox* checkBox2_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label40_ = nullptr;
    QPushButton* button1_ = nullptr; // Cancel
    QPushButton* button2_ = nullptr; // Save
    QPushButton* button3_ = nullptr; // Help
    QPushButton* button4_ = nullptr; // Delete
    QLineEdit* goTo_ = nullptr;
    QLabel* fileLabel_ = nullptr;  // the full path of the file edited
    QLabel* savedLabel_ = nullptr; // what the last save did
};

} // namespace velmora::gui
