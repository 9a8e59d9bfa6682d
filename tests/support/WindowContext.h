#pragma once
// The windows' context (the settings, the settings file, message boxes, printer, clipboard
// and shell every window reaches) filled from a test's ProgramContext. For the window tests.

#include "gui/platform/AppContext.h"
#include "support/ProgramContext.h"

namespace velmora::testing {

template <typename Files, typename Time>
gui::AppContext windowContext(ProgramContext<Files, Time>& program) {
    gui::AppContext context;
    context.settings = &program.settings;
    context.ini = &program.ini;
    context.boxes = &program.boxes;
    context.printer = &program.printer;
    context.clipboard = &program.clipboard;
    context.shell = &program.shell;
    return context;
}

} // namespace velmora::testing
