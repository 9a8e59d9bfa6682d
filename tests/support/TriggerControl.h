#pragma once
// Starts a window control by its object name, as the user would: a menu item (QAction)
// is triggered, a button or tool button clicked (even on a hidden tool bar). Returns
// false when the window has no control of that name, so a misspelt name fails the test.

#include <QAbstractButton>
#include <QAction>
#include <QString>
#include <QWidget>

namespace velmora::testing {

inline bool triggerControl(QWidget& window, const QString& name) {
    if (auto* action = window.findChild<QAction*>(name)) {
        action->trigger();
        return true;
    }
    if (auto* button = window.findChild<QAbstractButton*>(name)) {
        button->click();
        return true;
    }
    return false;
}

} // namespace velmora::testing
