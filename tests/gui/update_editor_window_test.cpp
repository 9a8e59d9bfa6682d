// The update editor window: opening on a file of three races, the arrows and mode
// labels, Save enabled by typing, Cancel's question, the help window beside the modal
// editor, and a race added in the window that the next start-up shows in its season.

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <fstream>
#include <sstream>
#include <type_traits>
#include <variant>

#include "GuiTestBase.h"
#include "core/data/Startup.h"
#include "core/data/TextFile.h"
#include "core/help/HelpTexts.h"
#include "core/text/Routines.h"
#include "core/update/UpdateEditor.h"
#include "core/views/Views.h"
#include "gui/help/HelpWindow.h"
#include "gui/platform/Fonts.h"
#include "gui/ui/MainWindow.h"
#include "gui/ui/ProgramWindows.h"
#include "gui/update/UpdateCommands.h"
#include "gui/update/UpdateControls.h"
#include "gui/update/UpdateEditorWindow.h"

using namespace velmora;
using namespace velmora::gui;
using namespace velmora::gui::testing;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// The first `count` race lines of the shipped example file.
std::vector<std::string> exampleRaces(int count) {
    std::istringstream in(readFile(std::string(VELMORA_SOURCE_DIR) + "/examples/update-2018-2026.txt"));
    std::vector<std::string> races;
    std::string line;
    while (static_cast<int>(races.size()) < count && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        races.push_back(line);
    }
    return races;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

// A program directory on disk and the start-up run on it, as at a start of the program.
struct ProgramDir {
    ProgramDir() = default;
    // With `update` as update.txt.
    explicit ProgramDir(const std::string& update) { writeFile(path("update.txt"), update); }

    QTemporaryDir temp;
    std::string dir = temp.path().toStdString() + "/";
    LocalFileSystem files;
    IniFileStore ini{files};
    SystemClock clock;
    RecordingMessageBoxes startupBoxes;
    StartupResult started;

    std::string path(const char* name) const { return dir + name; }
    const Database& start() {
        started = runStartup(
            velmora::testing::startupEnvironment(files, ini, startupBoxes, clock, temp.path().toStdString()));
        return *started.db;
    }
    // The database of the start-up, which runs on first use.
    const Database& database() { return started.db ? *started.db : start(); }
};

// An update file of the first `count` example races and empty championship sections.
std::string racesFile(size_t count) { return crlf(exampleRaces(count)) + "***\r\n+++\r\n"; }

// The window on a program directory (started if it was not), with recording message boxes
// and settings file.
struct EditorRun {
    explicit EditorRun(ProgramDir& program) : program(program), db(&program.database()) {
        f.settings.programDir = program.dir;
        QObject::connect(&window, &UpdateEditorWindow::opening, &window, [this] { window.setDatabase(db); });
    }
    ProgramDir& program;
    GuiFixture f;
    const Database* db = nullptr;
    UpdateEditorWindow window{f.context, program.files};

    template <typename T>
    T* get(const char* name) {
        return control<T>(&window, name);
    }
    QString label(const char* name) { return get<QLabel>(name)->text(); }
    // Shows the window as the active one, so that its keyboard shortcuts (Ctrl+S) answer.
    bool showActive() {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    bool enabled(const char* name) { return get<QWidget>(name)->isEnabled(); }
    void click(const char* name) { QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton); }
    QString text(const char* name) {
        if (auto* combo = window.findChild<QComboBox*>(QLatin1String(name))) return combo->currentText();
        if (auto* memo = window.findChild<QPlainTextEdit*>(QLatin1String(name))) return memo->toPlainText();
        return get<QLineEdit>(name)->text();
    }
    // Types into a box as the user would.
    void type(const char* name, const QString& keys) {
        QWidget* target = get<QWidget>(name);
        if (auto* combo = qobject_cast<QComboBox*>(target)) target = combo->lineEdit();
        if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
        if (auto* spin = qobject_cast<QSpinBox*>(target)) spin->selectAll();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(target)) memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(target, keys);
    }
    void pick(const char* name, const char* item) {
        auto* combo = get<QComboBox>(name);
        const int index = combo->findText(QString::fromLatin1(item));
        QVERIFY2(index >= 0, item);
        combo->setCurrentIndex(index);
    }
};

// One race of a printed results table, as the key-press count types it.
struct TableRace {
    int day, month;
    QString venue, circuit, distance;
    int hours, minutes;
    QString seconds;
    QString drivers[3], teams[3], engines[3]; // drivers in the drop-down's form (surname first)
};

// The races of `season` in the shipped example file, with the race time worked out from
// distance and speed as a results table prints it.
std::vector<TableRace> exampleSeason(int season) {
    std::vector<TableRace> races;
    for (const std::string& line : exampleRaces(200)) {
        if (line == "***") break;
        const LineFields f = splitrecord(line);
        if (raceSeason(f[1]) != season) continue;
        TableRace r;
        r.day = std::stoi(f[1].substr(0, 2));
        r.month = std::stoi(f[1].substr(3, 2));
        r.venue = QString::fromStdString(f[2]);
        r.circuit = QString::fromStdString(f[3]);
        r.distance = QString::fromStdString(f[4]);
        const double hours = std::stod(f[4]) / std::stod(f[10]);
        r.hours = static_cast<int>(hours);
        const double minutes = (hours - r.hours) * 60;
        r.minutes = static_cast<int>(minutes);
        r.seconds = QString::number((minutes - r.minutes) * 60, 'f', 3);
        if (r.seconds.startsWith(QLatin1String("60"))) r.seconds = QStringLiteral("59.999");
        const int driverFields[] = {5, 11, 16}, teamFields[] = {8, 14, 19}, engineFields[] = {9, 15, 20};
        for (int p = 0; p < 3; ++p) {
            r.drivers[p] = QString::fromStdString(displayForm(f[driverFields[p]]));
            r.teams[p] = QString::fromStdString(f[teamFields[p]]);
            r.engines[p] = QString::fromStdString(f[engineFields[p]]);
        }
        races.push_back(r);
    }
    return races;
}

// The characters a user types into a drop-down box before its inline completion shows
// the name: the shortest start that no other item shares (ignoring case), or the whole
// name when it is not in the list.
int keysForName(QComboBox* box, const QString& name) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    if (!items.contains(name)) return static_cast<int>(name.size());
    for (int n = 1; n <= name.size(); ++n) {
        const QString start = name.left(n);
        int matches = 0;
        for (const QString& item : items)
            if (item.startsWith(start, Qt::CaseInsensitive)) ++matches;
        if (matches == 1) return n;
    }
    return static_cast<int>(name.size());
}

} // namespace

class UpdateEditorWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Every control of the window's tables stands under its object name, of its kind,
    // with its caption beside it; every input of the editor is in the tables once.
    void everyControlStandsUnderItsName() {
        ProgramDir program;
        EditorRun run(program);
        const UpdateControls& controls = updateControls();
        const auto hasCaption = [](QWidget* parent, const char* text) {
            for (QLabel* label : parent->findChildren<QLabel*>())
                if (label->text() == QLatin1String(text)) return true;
            return false;
        };
        QStringList tabled;
        const auto check = [&](const InputDef& entry) {
            const std::string name = inputName(entry.input);
            tabled << QString::fromStdString(name);
            QWidget* input = run.get<QWidget>(name.c_str());
            QVERIFY2(input, name.c_str());
            const char* kind = std::visit(
                [](auto control) {
                    using T = decltype(control);
                    if constexpr (std::is_same_v<T, update::Combo>)
                        return "QComboBox";
                    else if constexpr (std::is_same_v<T, update::Edit>)
                        return "QLineEdit";
                    else if constexpr (std::is_same_v<T, update::Spin>)
                        return "QSpinBox";
                    else
                        return "QDoubleSpinBox";
                },
                entry.input);
            QCOMPARE(input->metaObject()->className(), kind);
            if (entry.caption) QVERIFY2(hasCaption(input->parentWidget(), entry.caption), entry.caption);
        };
        for (const SectionDef* section : {&controls.races, &controls.championships}) {
            auto* group = run.get<QGroupBox>(section->group);
            QVERIFY2(group, section->group);
            QCOMPARE(group->title(), QLatin1String(section->title));
            QCOMPARE(run.get<QCheckBox>(update::objectName(section->check).c_str())->text(),
                     QLatin1String(section->checkCaption));
            QVERIFY(hasCaption(group, section->moveCaption));
            for (update::Command arrow : {section->up, section->down})
                QVERIFY(run.get<QToolButton>(update::objectName(arrow).c_str()));
            QVERIFY(run.get<QLabel>(update::objectName(section->mode).c_str()));
        }
        for (const auto* list : {&controls.date, &controls.race, &controls.time})
            for (const InputDef& entry : *list) check(entry);
        QVERIFY(hasCaption(run.get<QGroupBox>(controls.races.group), controls.timeCaption));
        check({controls.hidden, nullptr});
        QVERIFY(!run.get<QLineEdit>(update::objectName(controls.hidden).c_str())->isVisibleTo(&run.window));
        for (const auto& place : controls.places)
            for (const InputDef& entry : place) check(entry);
        for (const InputGroupDef* side : {&controls.driverChampionship, &controls.teamChampionship}) {
            QCOMPARE(run.get<QGroupBox>(side->group)->title(), QLatin1String(side->title));
            for (const InputDef& entry : side->inputs) check(entry);
        }
        for (const ButtonDef& button : controls.buttons)
            QCOMPARE(run.get<QPushButton>(buttonName(button).c_str())->text(), QLatin1String(button.caption));

        QStringList inputs;
        for (update::Combo c : update::kCombos) inputs << QString::fromStdString(update::objectName(c));
        for (update::Edit e : update::kEdits) inputs << QString::fromStdString(update::objectName(e));
        for (update::Spin sp : update::kSpins) inputs << QString::fromStdString(update::objectName(sp));
        for (update::Points p : update::kPoints) inputs << QString::fromStdString(update::objectName(p));
        inputs.sort();
        tabled.sort();
        QCOMPARE(tabled, inputs);
    }
    void opensOnAFileOfThreeRaces() {
        const std::string file = racesFile(3);
        ProgramDir program(file);
        EditorRun run(program);
        const Database& db = *run.db;
        run.f.settings.setOption(Option::Courier, false);   // Arial
        run.f.settings.setOption(Option::PlainText, false); // coloured
        run.f.settings.colours[0] = 0x00CFFFFFu;
        run.window.show();

        QCOMPARE(run.window.objectName(), QStringLiteral("TForm10"));
        QCOMPARE(run.window.pos(), QPoint(8, 8));
        QCOMPARE(readFile(program.path("UpdateBackUp.txt")), file);
        QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race 4"));
        QCOMPARE(run.label("Label40"), QStringLiteral("Adding Championship 1"));
        QVERIFY(!run.enabled("Button2"));
        QVERIFY(!run.enabled("Button4"));
        QVERIFY(!run.get<QCheckBox>("CheckBox1")->isChecked());
        QVERIFY(!run.get<QLineEdit>("Edit2")->isVisible());

        struct Spin {
            const char* name;
            int value, low, high;
        };
        for (const Spin& s :
             {Spin{"SpinEdit2", 1, 1, 31}, Spin{"SpinEdit3", 1, 1, 12}, Spin{"SpinEdit4", 2018, 1950, 2019},
              Spin{"SpinEdit15", 1, 0, 59}, Spin{"SpinEdit16", 1, 0, 59},
              Spin{"SpinEdit6", 0, -UpdateEditor::kNoLimit, UpdateEditor::kNoLimit}}) {
            auto* box = run.get<QSpinBox>(s.name);
            QCOMPARE(box->value(), s.value);
            QCOMPARE(box->minimum(), s.low);
            QCOMPARE(box->maximum(), s.high);
        }
        // Points take halves.
        for (const char* name : {"SpinEdit8", "SpinEdit11"}) {
            auto* points = run.get<QDoubleSpinBox>(name);
            QCOMPARE(points->value(), 0.0);
            QCOMPARE(points->singleStep(), 0.5);
        }
        // The status line names the file edited.
        QCOMPARE(run.label("FileLabel"), QStringLiteral("File: ") + QString::fromStdString(program.path("update.txt")));
        // dolists: drivers in display form in every driver box, the other lists by kind.
        auto* winner = run.get<QComboBox>("ComboBox1");
        QCOMPARE(winner->count(), static_cast<int>(db.DriverList.size()));
        QVERIFY(winner->findText(QStringLiteral("Vettel Sebastian")) >= 0);
        QCOMPARE(run.get<QComboBox>("ComboBox18")->count(), winner->count());
        QCOMPARE(run.get<QComboBox>("ComboBox10")->count(), static_cast<int>(db.VenueList.size()));
        QVERIFY(run.get<QComboBox>("ComboBox17")->findText(QStringLiteral("Ferrari")) >= 0);
        QCOMPARE(winner->currentText(), QString());

        // The comment memo follows the display options.
        auto* memo = run.get<QPlainTextEdit>("Memo1");
        QCOMPARE(memo->font().family(), QStringLiteral("Arial"));
        QCOMPARE(memo->font().pointSize(), 10);
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(255, 255, 207));
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(0, 0, 255));
        QCOMPARE(memo->size(), QSize(977, 57));

        // FORM10 keeps the place the window was closed at; the day and month keep
        // their values too.
        run.type("SpinEdit2", QStringLiteral("20"));
        run.type("SpinEdit3", QStringLiteral("6"));
        run.window.move(120, 90);
        run.window.close(); // answered Yes
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QCOMPARE(run.f.stored("FORM10", "Left"), 120);
        QCOMPARE(run.f.stored("FORM10", "Top"), 90);
        run.window.move(300, 300);
        run.window.show();
        QCOMPARE(run.window.pos(), QPoint(120, 90));
        QCOMPARE(run.get<QSpinBox>("SpinEdit2")->value(), 20);
        QCOMPARE(run.get<QSpinBox>("SpinEdit3")->value(), 6);
        QVERIFY(!run.enabled("Button2"));
        run.window.close();
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
    }

    void arrowsMoveThroughTheRecords() {
        ProgramDir program(racesFile(3));
        EditorRun run(program);
        run.window.show();

        run.click("SpeedButton2");
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 3"));
        QVERIFY(run.enabled("Button4"));
        QVERIFY(!run.enabled("Button2"));
        QCOMPARE(run.text("ComboBox1"), QStringLiteral("Ricciardo Daniel"));
        QCOMPARE(run.text("ComboBox12"), QStringLiteral("Red Bull Racing"));
        QCOMPARE(run.text("ComboBox11"), QStringLiteral("Shanghai"));
        QCOMPARE(run.text("Edit1"), QStringLiteral("189.559"));
        QCOMPARE(run.text("Memo1"), QStringLiteral("Daniel Ricciardo won after starting sixth."));
        QCOMPARE(run.get<QSpinBox>("SpinEdit2")->value(), 15);
        QCOMPARE(run.get<QSpinBox>("SpinEdit3")->value(), 4);

        run.click("SpeedButton1");
        QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race 4"));
        QVERIFY(!run.enabled("Button4"));
        for (const char* name : {"ComboBox1", "ComboBox12", "Edit1", "Edit5", "Memo1"})
            QVERIFY2(run.text(name).isEmpty(), name);
        run.click("SpeedButton1"); // stays on the add position
        QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race 4"));

        for (int i = 0; i < 5; ++i) run.click("SpeedButton2"); // stops on race 1
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 1"));
        QCOMPARE(run.text("ComboBox1"), QStringLiteral("Vettel Sebastian"));
        QCOMPARE(run.text("ComboBox4"), QStringLiteral("Hamilton Lewis"));

        // No championship records: both championship arrows stay on the add position.
        run.click("SpeedButton4");
        QCOMPARE(run.label("Label40"), QStringLiteral("Adding Championship 1"));
        run.click("SpeedButton3");
        QCOMPARE(run.label("Label40"), QStringLiteral("Adding Championship 1"));
        QVERIFY(!run.enabled("Button4"));
        run.window.close();
    }

    // A race of the file whose comment is far longer than any real one (1 MB, as a file
    // edited by hand may hold): the record shows at once with the comment cut to the longest
    // a comment may be, and a message says so. A comment typed longer than that is refused
    // by the checks when saved, and the file stays as it was.
    void aHugeCommentShowsCutAndALongerOneIsRefused() {
        std::vector<std::string> races = exampleRaces(3);
        races[0] += std::string(1 << 20, 'w');
        const std::string file = crlf(races) + "***\r\n+++\r\n";
        ProgramDir program(file);
        EditorRun run(program);
        run.window.show();
        QElapsedTimer shown;
        shown.start();
        for (int i = 0; i < 3; ++i) run.click("SpeedButton2");
        QCoreApplication::processEvents();
        qInfo("three records, the last with a comment of 1 MB, shown in %lld ms",
              static_cast<long long>(shown.elapsed()));
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 1"));
        QCOMPARE(run.text("Memo1").size(), static_cast<qsizetype>(update::kMaxCommentLength));
        QVERIFY(!run.f.boxes.shown.empty());
        QVERIFY(run.f.boxes.last().find("more than the 2000 a comment may hold") != std::string::npos);

        run.type("Memo1", QStringLiteral("x"));
        run.click("CheckBox1");
        run.f.boxes.shown.clear();
        run.click("Button2");
        QVERIFY(!run.f.boxes.shown.empty());
        QVERIFY2(run.f.boxes.shown[0].text.find("  Comment too long: 2001 characters, at most 2000") !=
                     std::string::npos,
                 run.f.boxes.shown[0].text.c_str());
        QCOMPARE(readFile(program.path("update.txt")), file);
        run.f.boxes.answers = {Button::Yes};
        run.window.close();
    }

    // A megabyte pasted into the comment box (with Ctrl+V, and as a drop) is refused with
    // a message and the box keeps its text; a paste that keeps the comment within the
    // bound goes in, and one that replaces a selection counts what it replaces.
    void aHugePasteIntoTheCommentIsRefused() {
        ProgramDir program(racesFile(3));
        EditorRun run(program);
        QVERIFY(run.showActive());
        run.click("SpeedButton2");
        auto* memo = run.get<QPlainTextEdit>("Memo1");
        const QString before = memo->toPlainText();
        QVERIFY(!before.isEmpty());
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);

        QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('p')));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), before);
        QCOMPARE(run.f.boxes.shown.size(), size_t{1});
        QVERIFY2(run.f.boxes.last().find("more than the 2000 a comment may hold: the text was not put in") !=
                     std::string::npos,
                 run.f.boxes.last().c_str());
        QVERIFY(!run.enabled("Button2")); // nothing changed

        const qsizetype room = static_cast<qsizetype>(update::kMaxCommentLength) - before.size();
        QGuiApplication::clipboard()->setText(QString(room, QLatin1Char('q')));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText().size(), static_cast<qsizetype>(update::kMaxCommentLength));
        QCOMPARE(run.f.boxes.shown.size(), size_t{1});

        // The whole comment selected and replaced by a text of the longest length.
        memo->selectAll();
        QGuiApplication::clipboard()->setText(QString(static_cast<qsizetype>(update::kMaxCommentLength), 'r'));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), QString(static_cast<qsizetype>(update::kMaxCommentLength), 'r'));
        QCOMPARE(run.f.boxes.shown.size(), size_t{1});

        // A drop goes the same way as a paste.
        QMimeData dropped;
        dropped.setText(QString(1 << 20, QLatin1Char('d')));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(memo->viewport(), &enter);
        QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(memo->viewport(), &move);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(memo->viewport(), &drop);
        QCOMPARE(memo->toPlainText(), QString(static_cast<qsizetype>(update::kMaxCommentLength), 'r'));
        QCOMPARE(run.f.boxes.shown.size(), size_t{2});
        run.f.boxes.answers = {Button::Yes};
        run.window.close();
    }

    void typingEnablesSave_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // Each input shows the keys as they were typed.
        const auto typed = [](const char* row, const char* input, const char* keys) {
            QTest::newRow(row) << input << keys << keys;
        };
        typed("distance", "Edit1", "190.6");
        typed("venue", "ComboBox10", "Nowhere");
        typed("shared drive", "ComboBox6", "Someone Else");
        typed("month", "SpinEdit3", "7");
        typed("minutes", "SpinEdit16", "42");
        typed("comment", "Memo1", "a wet race");
        // These four mark a change too, so a correction made only there is not lost.
        typed("seconds", "Edit5", "12.5");
        typed("champion", "ComboBox18", "Nobody Yet");
        typed("driver's car", "Edit4", "Ferrari-Ferrari");
        typed("constructor", "Edit3", "Mercedes-Mercedes");
    }
    void typingEnablesSave() {
        QFETCH(QString, input);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        ProgramDir program(racesFile(3));
        EditorRun run(program);
        run.window.show();
        const QByteArray name = input.toLatin1();

        // Ticking a section is no change.
        run.get<QCheckBox>("CheckBox1")->click();
        QVERIFY(!run.enabled("Button2"));
        run.type(name.constData(), keys);
        QVERIFY(run.enabled("Button2"));
        // Typing is not disturbed by the window showing the editor's state.
        if (auto* spin = run.window.findChild<QSpinBox*>(input))
            QCOMPARE(QString::number(spin->value()), shown);
        else
            QCOMPARE(run.text(name.constData()), shown);
        // A move of the input's section asks before it lets the change go, then disables
        // Save again.
        run.f.boxes.answers = {Button::Yes};
        const bool championship =
            input == QLatin1String("ComboBox18") || input == QLatin1String("Edit3") || input == QLatin1String("Edit4");
        run.click(championship ? "SpeedButton4" : "SpeedButton2");
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QVERIFY(!run.enabled("Button2"));
        run.window.close();
    }

    void cancelAsksAfterAChange() {
        const std::string file = racesFile(3);
        ProgramDir program(file);
        EditorRun run(program);
        HelpWindow help(HelpKind::Update, run.f.context, nullptr);
        run.window.setHelpWindow(&help);
        run.window.show();

        run.click("SpeedButton2");
        run.type("Memo1", QStringLiteral("corrected"));
        run.f.boxes.answers = {Button::No};
        run.click("Button1");
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QCOMPARE(run.f.boxes.shown[0].text,
                 std::string("Changes have been made and not saved.\n\nClose Update Form anyway and loose changes?"));
        QCOMPARE(run.f.boxes.shown[0].buttons, Buttons::YesNo);
        QVERIFY(run.window.isVisible());
        QCOMPARE(run.text("Memo1"), QStringLiteral("Daniel Ricciardo won after starting sixth.corrected"));

        // Escape asks the same question; Yes closes the editor and the help beside it.
        run.click("Button3");
        QVERIFY(help.isVisible());
        run.f.boxes.answers = {Button::Yes};
        QTest::keyClick(&run.window, Qt::Key_Escape);
        QCOMPARE(run.f.boxes.shown.size(), size_t(2));
        QVERIFY(!run.window.isVisible());
        QVERIFY(!help.isVisible());
        QCOMPARE(readFile(program.path("update.txt")), file);

        // The title bar's close box asks too, so typing is not lost without a word.
        run.window.show();
        run.window.close();
        QCOMPARE(run.f.boxes.shown.size(), size_t(2)); // nothing changed: no question
        run.window.show();
        run.type("Edit1", QStringLiteral("1"));
        run.f.boxes.answers = {Button::No};
        run.window.close();
        QCOMPARE(run.f.boxes.shown.size(), size_t(3));
        QVERIFY(run.window.isVisible());
        QCOMPARE(run.text("Edit1"), QStringLiteral("1"));
        run.f.boxes.answers = {Button::Yes};
        run.window.close();
        QVERIFY(!run.window.isVisible());
        QCOMPARE(readFile(program.path("update.txt")), file);
    }

    void helpStaysUsableBesideTheModalEditor() {
        ProgramDir program;
        EditorRun run(program);
        QWidget owner;
        HelpWindow help(HelpKind::Update, run.f.context, nullptr, &owner);
        run.window.setHelpWindow(&help);
        bool helpClosedByItsButton = false;
        whenModal([&](QWidget* modal) {
            // Whatever the checks find, the modal editor must end.
            auto end = qScopeGuard([&] {
                if (run.window.isVisible()) run.window.reject();
            });
            QCOMPARE(modal, static_cast<QWidget*>(&run.window));
            run.click("Button3");
            QVERIFY(help.isVisible());
            QVERIFY(!help.isModal());
            // A click on the help window's Close button reaches it through the modal editor.
            // (sent to the help's window, as the system would, so a blocked window drops it).
            QPushButton* close = control<QPushButton>(&help, "Button1");
            QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, close->mapTo(&help, close->rect().center()));
            helpClosedByItsButton = !help.isVisible();
            run.click("Button3");
            run.click("Button1"); // nothing changed: closes at once, with the help
        });
        run.window.openModal();
        QVERIFY(helpClosedByItsButton);
        QVERIFY(!help.isVisible());
        QVERIFY(run.f.boxes.shown.empty());
    }

    void theMainWindowOpensTheEditor() {
        ProgramDir program(racesFile(3));
        GuiFixture f;
        Settings settings;
        f.context.settings = &settings;
        f.context.ini = &program.ini;
        MainWindowServices services;
        services.context = &f.context;
        services.files = &program.files;
        services.clock = &program.clock;
        services.currentDir = program.temp.path().toStdString();
        services.screenWidth = 1600;
        services.screenHeight = 1000;
        ProgramWindows windows(services);
        MainWindow& main = *windows.form1;
        QVERIFY(main.runStartupOnce());
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        showUpdateDatabaseCommands(main);
        QVERIFY(main.findChild<QAction*>(QStringLiteral("MenuUpdateDatabase"))->isVisible());

        // Ctrl+D (now the menu item's own key) and the tool button of the bar on show.
        const QString tool = main.findChild<QWidget*>(QStringLiteral("ToolBar1"))->isVisible()
                                 ? QStringLiteral("ToolButton61")
                                 : QStringLiteral("ToolButton62");
        QStringList labels;
        auto expectEditor = [&labels] {
            whenModal([&labels](QWidget* modal) {
                auto* editor = qobject_cast<UpdateEditorWindow*>(modal);
                labels << (editor ? control<QLabel>(editor, "Label1")->text() : QStringLiteral("no editor"));
                if (modal) modal->close();
            });
        };
        expectEditor();
        QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
        expectEditor();
        QTest::mouseClick(main.findChild<QToolButton*>(tool), Qt::LeftButton);
        QCOMPARE(labels, QStringList({QStringLiteral("Adding Race 4"), QStringLiteral("Adding Race 4")}));
        QVERIFY(f.boxes.shown.empty());
    }

    // Two races typed one after the other in the window are both in update.txt: a save
    // moves on to the next new race and says what it saved, without a box.
    void twoRacesInARowAreBothSaved() {
        ProgramDir program;
        EditorRun run(program);
        QVERIFY(run.showActive());
        const std::vector<TableRace> season = exampleSeason(2018);
        for (int i = 0; i < 2; ++i) {
            const TableRace& r = season[static_cast<size_t>(i)];
            run.get<QCheckBox>("CheckBox1")->click();
            run.type("SpinEdit2", QString::number(r.day));
            run.type("SpinEdit3", QString::number(r.month));
            run.type("ComboBox10", r.venue);
            run.type("ComboBox11", r.circuit);
            run.type("Edit1", r.distance);
            run.type("SpinEdit15", QString::number(r.hours));
            run.type("SpinEdit16", QString::number(r.minutes));
            run.type("Edit5", r.seconds);
            const char* drivers[] = {"ComboBox1", "ComboBox4", "ComboBox7"};
            const char* teams[] = {"ComboBox12", "ComboBox14", "ComboBox16"};
            const char* engines[] = {"ComboBox13", "ComboBox15", "ComboBox17"};
            for (int p = 0; p < 3; ++p) {
                run.type(drivers[p], r.drivers[p]);
                run.type(teams[p], r.teams[p]);
                run.type(engines[p], r.engines[p]);
            }
            QTest::keyClick(run.get<QWidget>("Edit5"), Qt::Key_S, Qt::ControlModifier); // Ctrl+S saves
            QVERIFY2(run.f.boxes.shown.empty(), run.f.boxes.shown.empty() ? "" : run.f.boxes.shown[0].text.c_str());
            QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race %1").arg(i + 2));
            QCOMPARE(run.label("SavedLabel"), QStringLiteral("Race %1 of 2018 saved").arg(i + 1) +
                                                  QString::fromLatin1(update_text::kSavedShowsAfterRestart));
            QCOMPARE(run.text("ComboBox10"), QString());
            QCOMPARE(run.get<QSpinBox>("SpinEdit4")->value(), 2018);
        }
        const std::vector<std::string> expected = exampleRaces(2);
        QCOMPARE(readFile(program.path("update.txt")), crlf({expected[0], expected[1], "***", "+++"}));
        run.window.close();
    }

    // Two editors on one folder (here the window and a second copy of the program's editor):
    // the window's save finds update.txt changed by the other since it read it, writes
    // nothing and offers to reload it. Reloaded, what was typed stays in the window, and
    // the next save holds both changes.
    void aSaveNeverUndoesAnotherEditorsSave() {
        ProgramDir program(racesFile(3));
        EditorRun run(program);
        run.window.show();
        RecordingMessageBoxes otherBoxes;
        UpdateEditor other(program.database(), program.files, otherBoxes, program.dir);
        other.open();

        run.click("SpeedButton2"); // race 3
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 3"));
        other.moveRace(-3); // race 1
        other.setMemo("Corrected in the other editor.");
        other.setChecked(update::Check::CheckBox1, true);
        other.save();
        QVERIFY(otherBoxes.shown.empty());
        const std::string afterOther = readFile(program.path("update.txt"));

        run.type("Memo1", QStringLiteral(" Typed in the window."));
        const QString typed = run.text("Memo1");
        run.get<QCheckBox>("CheckBox1")->click();
        run.f.boxes.answers = {Button::No};
        run.click("Button2");
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QVERIFY(run.f.boxes.shown[0].text.find("has been changed since the editor read it") != std::string::npos);
        QCOMPARE(run.f.boxes.shown[0].buttons, Buttons::YesNo);
        QCOMPARE(readFile(program.path("update.txt")), afterOther);
        QCOMPARE(run.text("Memo1"), typed);

        run.f.boxes.answers = {Button::Yes};
        run.click("Button2");
        QCOMPARE(run.f.boxes.shown.size(), size_t(2));
        QCOMPARE(readFile(program.path("update.txt")), afterOther);
        QCOMPARE(run.text("Memo1"), typed);
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 3"));
        QCOMPARE(run.label("SavedLabel"), QStringLiteral("update.txt reloaded"));
        QVERIFY(run.enabled("Button2"));
        QVERIFY(run.get<QCheckBox>("CheckBox1")->isChecked());

        run.click("Button2");
        QCOMPARE(run.f.boxes.shown.size(), size_t(2));
        std::vector<std::string> races = exampleRaces(3);
        races[0] = races[0].substr(0, races[0].rfind('|') + 1) + "Corrected in the other editor.";
        races[2] += " Typed in the window.";
        QCOMPARE(readFile(program.path("update.txt")), crlf(races) + "***\r\n+++\r\n");
        run.window.close();
    }

    // The arrows ask Cancel's kind of question before they let typed input go, even an
    // arrow that cannot move; No keeps everything as it was.
    void arrowsAskBeforeDroppingTypedInput() {
        ProgramDir program(racesFile(3));
        EditorRun run(program);
        run.window.show();
        run.type("ComboBox10", QStringLiteral("Bahrain"));
        run.f.boxes.answers = {Button::No};
        run.click("SpeedButton1"); // cannot move past the add position, still asks
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QCOMPARE(run.f.boxes.shown[0].text, std::string(update_text::kMoveQuestion));
        QCOMPARE(run.f.boxes.shown[0].buttons, Buttons::YesNo);
        run.f.boxes.answers = {Button::No};
        run.click("SpeedButton2");
        QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race 4"));
        QCOMPARE(run.text("ComboBox10"), QStringLiteral("Bahrain"));
        QVERIFY(run.enabled("Button2"));
        run.f.boxes.answers = {Button::Yes};
        run.click("SpeedButton2");
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 3"));
        QCOMPARE(run.text("ComboBox10"), QStringLiteral("China"));
        // Nothing typed: no question.
        run.click("SpeedButton2");
        QCOMPARE(run.f.boxes.shown.size(), size_t(3));
        // Straight to a race by its date or number.
        run.type("GoToRace", QStringLiteral("25/03/2018"));
        QTest::keyClick(run.get<QWidget>("GoToRace"), Qt::Key_Return);
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 1"));
        run.type("GoToRace", QStringLiteral("3"));
        QTest::keyClick(run.get<QWidget>("GoToRace"), Qt::Key_Return);
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 3"));
        QCOMPARE(run.f.boxes.shown.size(), size_t(3));
        run.window.close();
    }

    // Numbers are shown and written as start-up reads them: Belgium 2021 (4.275 miles)
    // saved unchanged stays byte for byte the same, and a distance start-up cannot read is
    // refused by name.
    void numbersRoundTrip() {
        const std::string file = readFile(std::string(VELMORA_SOURCE_DIR) + "/examples/update-2018-2026.txt");
        ProgramDir program(file);
        EditorRun run(program);
        QVERIFY(run.showActive());
        run.type("GoToRace", QStringLiteral("29/08/2021"));
        QTest::keyClick(run.get<QWidget>("GoToRace"), Qt::Key_Return);
        QCOMPARE(run.text("ComboBox11"), QStringLiteral("Spa"));
        QCOMPARE(run.text("Edit1"), QStringLiteral("4.275"));
        run.get<QCheckBox>("CheckBox1")->click();
        run.type("Edit1", QStringLiteral("4.275"));
        QTest::keyClick(run.get<QWidget>("Edit1"), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(run.f.boxes.shown.empty(), run.f.boxes.shown.empty() ? "" : run.f.boxes.shown[0].text.c_str());
        QCOMPARE(readFile(program.path("update.txt")), file);

        run.get<QCheckBox>("CheckBox1")->click();
        run.type("Edit1", QStringLiteral(" 4.275"));
        QTest::keyClick(run.get<QWidget>("Edit1"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QVERIFY2(run.f.boxes.shown[0].text.find("  Race Distance \" 4.275\" must be digits with a full stop") !=
                     std::string::npos,
                 run.f.boxes.shown[0].text.c_str());
        QCOMPARE(readFile(program.path("update.txt")), file);
        run.f.boxes.answers = {Button::Yes};
        run.window.close();
    }

    // The help window opens beside the editor, not over its inputs.
    void helpOpensBesideTheEditor() {
        ProgramDir program;
        EditorRun run(program);
        HelpWindow help(HelpKind::Update, run.f.context, nullptr);
        run.window.setHelpWindow(&help);
        run.window.move(0, 0);
        run.window.show();
        const QRect area = run.window.screen()->availableGeometry();
        if (area.width() < run.window.frameGeometry().width() + help.width())
            QSKIP("the screen has no room beside the editor (the offscreen screen is small); run under Xvfb");
        run.click("Button3");
        QVERIFY(help.isVisible());
        QRect inputs(run.get<QWidget>("GroupBox1")->mapToGlobal(QPoint(0, 0)), run.get<QWidget>("GroupBox1")->size());
        inputs |=
            QRect(run.get<QWidget>("GroupBox2")->mapToGlobal(QPoint(0, 0)), run.get<QWidget>("GroupBox2")->size());
        QVERIFY2(!help.frameGeometry().intersects(inputs),
                 qPrintable(QStringLiteral("help at %1,%2").arg(help.x()).arg(help.y())));
        run.window.close();
    }

    // Key presses to enter the 21 races of 2018 from a results table, before and after.
    // The count: each race is begun by ticking the race box and clicking into Day (two
    // clicks); every Tab that moves to the next input and every typed character is one key;
    // a name is typed until the drop-down's inline completion shows it (the shortest start
    // no other item shares); an input already right is passed with its Tab. Before: team
    // and engine were always typed, Save was a click, and the up arrow had to be clicked
    // after each save, or the next race replaced the one just saved. After: the circuit and
    // distance of the venue's latest race and the teams and engines of drivers already seen
    // this season come pre-filled, Ctrl+S saves and the window moves on by itself.
    void keyPressesForASeason() {
        struct Count {
            int keys = 0, clicks = 0;
        };
        Count counts[2];
        for (int after = 0; after <= 1; ++after) {
            ProgramDir program;
            EditorRun run(program);
            QVERIFY(run.showActive());
            Count& c = counts[after];
            // The race inputs in their tab order; the skipped ones cost their Tab.
            const QStringList order = {"SpinEdit2",  "SpinEdit3",  "SpinEdit4",  "ComboBox10", "ComboBox11",
                                       "Edit1",      "SpinEdit15", "SpinEdit16", "Edit5",      "ComboBox1",
                                       "ComboBox12", "ComboBox13", "ComboBox2",  "ComboBox3",  "ComboBox4",
                                       "ComboBox14", "ComboBox15", "ComboBox5",  "ComboBox6",  "ComboBox7",
                                       "ComboBox16", "ComboBox17"};
            for (const TableRace& r : exampleSeason(2018)) {
                c.clicks += 2; // the race box, then into Day
                run.get<QCheckBox>("CheckBox1")->click();
                int at = 0;
                auto enter = [&](const char* name, const QString& value, bool isName) {
                    const int to = static_cast<int>(order.indexOf(QLatin1String(name)));
                    c.keys += to - at; // the Tabs from the input before
                    at = to;
                    auto* combo = run.window.findChild<QComboBox*>(QLatin1String(name));
                    auto* edit = run.window.findChild<QLineEdit*>(QLatin1String(name));
                    const QString shown = combo ? combo->currentText() : edit ? edit->text() : QString();
                    if (after && (combo || edit) && shown == value) return; // pre-filled and right
                    c.keys += isName && combo ? keysForName(combo, value) : static_cast<int>(value.size());
                    run.type(name, value);
                };
                enter("SpinEdit2", QString::number(r.day), false);
                enter("SpinEdit3", QString::number(r.month), false);
                enter("ComboBox10", r.venue, true);
                enter("ComboBox11", r.circuit, true);
                enter("Edit1", r.distance, false);
                enter("SpinEdit15", QString::number(r.hours), false);
                enter("SpinEdit16", QString::number(r.minutes), false);
                enter("Edit5", r.seconds, false);
                const char* drivers[] = {"ComboBox1", "ComboBox4", "ComboBox7"};
                const char* teams[] = {"ComboBox12", "ComboBox14", "ComboBox16"};
                const char* engines[] = {"ComboBox13", "ComboBox15", "ComboBox17"};
                for (int p = 0; p < 3; ++p) {
                    enter(drivers[p], r.drivers[p], true);
                    enter(teams[p], r.teams[p], true);
                    enter(engines[p], r.engines[p], true);
                }
                run.f.boxes.answers.clear(); // a Saturday race or a new name is let through
                if (after) {
                    c.keys += 1; // Ctrl+S
                    QTest::keyClick(run.get<QWidget>("ComboBox17"), Qt::Key_S, Qt::ControlModifier);
                } else {
                    c.clicks += 2; // Save, then the up arrow
                    run.click("Button2");
                    run.click("SpeedButton1");
                }
            }
            QCOMPARE(static_cast<int>(splitLines(readFile(program.path("update.txt"))).size()), 21 + 2);
            run.window.close();
        }
        qInfo("Entering the 21 races of 2018: before %d keys + %d clicks = %d presses; after %d keys + %d clicks "
              "= %d presses",
              counts[0].keys, counts[0].clicks, counts[0].keys + counts[0].clicks, counts[1].keys, counts[1].clicks,
              counts[1].keys + counts[1].clicks);
        QVERIFY(counts[1].keys + counts[1].clicks < counts[0].keys + counts[0].clicks);
    }

    // What the update help says about the close box and about names holds for the window.
    void theHelpSaysWhatTheEditorDoes() {
        std::string help;
        for (const auto& paragraph : updateHelpText()) help += paragraph.text + "\n";
        const std::string closeBox = "Closing the editor with its close box asks the same question.";
        const std::string names = "the editor writes a name in the spelling of its list when it differs from it "
                                  "only in case, drops blanks before and after it, and asks before it saves a name "
                                  "that no list holds yet, showing the closest names it knows.";
        QVERIFY(help.find(closeBox) != std::string::npos);
        QVERIFY(help.find(names) != std::string::npos);
        QVERIFY(help.find("case included") == std::string::npos);

        ProgramDir program;
        EditorRun run(program);
        QVERIFY(run.showActive());
        // The close box asks Cancel's question.
        run.type("ComboBox10", QStringLiteral("Australia"));
        run.f.boxes.answers = {Button::No};
        run.window.close();
        QVERIFY(run.window.isVisible());
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QCOMPARE(run.f.boxes.shown[0].text, std::string(update_text::kCancelQuestion));

        // Names: a case-only difference takes the list's spelling, blanks go, a new name is asked about.
        const TableRace r = exampleSeason(2018)[0];
        run.get<QCheckBox>("CheckBox1")->click();
        run.type("SpinEdit2", QString::number(r.day));
        run.type("SpinEdit3", QString::number(r.month));
        run.type("ComboBox11", r.circuit);
        run.type("Edit1", r.distance);
        run.type("SpinEdit15", QString::number(r.hours));
        run.type("SpinEdit16", QString::number(r.minutes));
        run.type("Edit5", r.seconds);
        run.type("ComboBox1", QStringLiteral("vettel sebastian "));
        run.type("ComboBox12", QStringLiteral("Ferrari"));
        run.type("ComboBox13", QStringLiteral("Ferrari"));
        run.type("ComboBox4", QStringLiteral("Hamilton Lewis"));
        run.type("ComboBox14", QStringLiteral("Mercedes"));
        run.type("ComboBox15", QStringLiteral("Mercedes"));
        run.type("ComboBox7", QStringLiteral("Kimi Raikkonen")); // forenames first: not a known name
        run.type("ComboBox16", QStringLiteral("Ferrari"));
        run.type("ComboBox17", QStringLiteral("Ferrari"));
        run.f.boxes.answers = {Button::No};
        run.click("Button2");
        QCOMPARE(run.f.boxes.shown.size(), size_t(2));
        QCOMPARE(run.f.boxes.shown[1].buttons, Buttons::YesNo);
        QVERIFY2(run.f.boxes.shown[1].text.find("  Third Driver: \"Kimi Raikkonen\" (closest known: Raikkonen Kimi") !=
                     std::string::npos,
                 run.f.boxes.shown[1].text.c_str());
        QVERIFY(!fileExists(program.path("update.txt")));
        QCOMPARE(run.text("ComboBox1"), QStringLiteral("Vettel Sebastian"));
        run.type("ComboBox7", QStringLiteral("Raikkonen Kimi"));
        run.click("Button2");
        QCOMPARE(run.f.boxes.shown.size(), size_t(2));
        QCOMPARE(readFile(program.path("update.txt")), crlf({exampleRaces(1)[0], "***", "+++"}));
        run.window.close();
    }

    void aRaceAddedInTheWindowAppearsInItsSeasonAfterARestart() {
        ProgramDir program; // an empty program directory
        const Database* db = &program.start();
        QCOMPARE(db->LastSeason, 2017);
        EditorRun run(program);
        run.db = db;
        run.window.show();
        QVERIFY(!fileExists(program.path("UpdateBackUp.txt")));
        QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race 1"));
        QCOMPARE(run.get<QSpinBox>("SpinEdit4")->value(), 2018);

        run.type("SpinEdit2", QStringLiteral("25"));
        run.type("SpinEdit3", QStringLiteral("3"));
        run.type("ComboBox10", QStringLiteral("Australia"));
        run.pick("ComboBox11", "Melbourne");
        run.type("Edit1", QStringLiteral("191.118"));
        run.pick("ComboBox1", "Vettel Sebastian");
        run.pick("ComboBox12", "Ferrari");
        run.pick("ComboBox13", "Ferrari");
        run.type("ComboBox4", QStringLiteral("Hamilton Lewis"));
        run.pick("ComboBox14", "Mercedes");
        run.pick("ComboBox15", "Mercedes");
        run.pick("ComboBox7", "Raikkonen Kimi");
        run.pick("ComboBox16", "Ferrari");
        run.pick("ComboBox17", "Ferrari");
        run.type("SpinEdit15", QStringLiteral("1"));
        run.type("SpinEdit16", QStringLiteral("29"));
        run.type("Edit5", QStringLiteral("33.263"));
        run.type("Memo1", QStringLiteral("Vettel won the opening race."));
        run.get<QCheckBox>("CheckBox1")->click();
        QVERIFY(run.enabled("Button2"));
        run.click("Button2");
        QVERIFY2(run.f.boxes.shown.empty(), run.f.boxes.shown.empty() ? "" : run.f.boxes.shown[0].text.c_str());
        QVERIFY(!run.enabled("Button2"));
        QVERIFY(!run.get<QCheckBox>("CheckBox1")->isChecked());
        // The window moves on to the next race and says what it saved.
        QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race 2"));
        QCOMPARE(run.label("SavedLabel"),
                 QStringLiteral("Race 1 of 2018 saved") + QString::fromLatin1(update_text::kSavedShowsAfterRestart));
        QCOMPARE(run.get<QSpinBox>("SpinEdit4")->value(), 2018);

        const std::string added = "25/03/2018|Australia|Melbourne|191.118|Sebastian Vettel|||Ferrari|Ferrari|128.046|"
                                  "Lewis Hamilton|||Mercedes|Mercedes|Kimi Raikkonen|||Ferrari|Ferrari|"
                                  "Vettel won the opening race.";
        QCOMPARE(readFile(program.path("update.txt")), crlf({added, "***", "+++"}));

        // The next start-up reads the file: the race is the first of the 2018 season.
        run.window.close();
        db = &program.start();
        QVERIFY(program.started.ok);
        QCOMPARE(db->LastSeason, 2018);
        const Page season = searchPage(*db, SearchCommand::SeasonResults, "2018", ViewSettings{});
        QCOMPARE(season.count, 1);
        std::string page;
        for (const auto& line : season.plain) page += line + "\n";
        QVERIFY2(page.find("Sebastian Vettel") != std::string::npos, page.c_str());
        QVERIFY2(page.find("Vettel won the opening race.") != std::string::npos, page.c_str());

        // Correct it in the window, then delete it.
        run.db = db;
        run.window.show();
        QCOMPARE(readFile(program.path("UpdateBackUp.txt")), crlf({added, "***", "+++"}));
        QCOMPARE(run.get<QSpinBox>("SpinEdit4")->value(), 2018);
        run.click("SpeedButton2");
        QCOMPARE(run.label("Label1"), QStringLiteral("Editting Race 1"));
        QCOMPARE(run.text("Edit5"), QStringLiteral("33.263"));
        run.get<QPlainTextEdit>("Memo1")->clear();
        run.type("Memo1", QStringLiteral("Vettel won from third on the grid."));
        run.get<QCheckBox>("CheckBox1")->click();
        run.click("Button2");
        const std::string corrected = added.substr(0, added.rfind('|') + 1) + "Vettel won from third on the grid.";
        QCOMPARE(readFile(program.path("update.txt")), crlf({corrected, "***", "+++"}));

        run.get<QCheckBox>("CheckBox1")->click();
        run.f.boxes.answers = {Button::Ok};
        run.click("Button4");
        QCOMPARE(run.f.boxes.shown.size(), size_t(1));
        QCOMPARE(run.f.boxes.shown[0].buttons, Buttons::OkCancel);
        QCOMPARE(readFile(program.path("update.txt")), crlf({"***", "+++"}));
        QCOMPARE(readFile(program.path("UpdateBeforeDelete.txt")), crlf({corrected, "***", "+++"}));
        QCOMPARE(readFile(program.path("UpdateBackUp.txt")), crlf({added, "***", "+++"}));
        QCOMPARE(run.label("Label1"), QStringLiteral("Adding Race 1"));
        QVERIFY(!run.enabled("Button4"));
        // With no race left, a new race is one of the season after the program's own data.
        QCOMPARE(run.get<QSpinBox>("SpinEdit4")->value(), 2018);
        run.window.close();
    }
};

QTEST_MAIN(UpdateEditorWindowTest)
#include "update_editor_window_test.moc"
