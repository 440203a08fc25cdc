// Qt's file dialogs format sizes and dates in the system's locale, which on a
// desktop set to C or English is not the program's: this has every file dialog
// of the program show them in the default locale instead.
#pragma once

namespace platform::ui {

// Watches the application: each Qt file dialog gets, before it first shows, a view
// of its file list whose size and date columns read in the default locale, and
// columns as wide as their texts.
void showFileDialogsInDefaultLocale();

}  // namespace platform::ui
