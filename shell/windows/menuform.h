// The hidden holder of the player windows' pop-up menus; it is loaded before
// any window shows and unloaded with the main window.
#pragma once

#include <QPointer>
#include <QWidget>

class MenuForm : public QWidget {
public:
    explicit MenuForm(QWidget* parent = nullptr) : QWidget(parent) { setObjectName("MenuForm"); }
};

namespace vtrmain {
inline QPointer<MenuForm> g_menuForm;
void loadMenuForm();
void unloadMenuForm();
}  // namespace vtrmain
