#include "windows/menuform.h"

namespace vtrmain {

void loadMenuForm() {
    if (!g_menuForm) g_menuForm = new MenuForm;  // never shown
}

void unloadMenuForm() {
    delete g_menuForm.data();
}

}  // namespace vtrmain
