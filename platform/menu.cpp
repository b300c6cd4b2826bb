/*
 * Builds a tree of menu items over Qt's actions and menus, and leads a click or shortcut to the
 * item's handler. The bar and each item own the items added to them, while the Qt menus hang from
 * the bar's widget.
 */
#include "platform/menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/application.h"

namespace platform {

TMenuItem::TMenuItem(TMainMenu& owner, QAction* action, QMenu* menu) : owner_(owner), action_(action), menu_(menu) {
    QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
}

TMenuItem::~TMenuItem() = default;

// The first Add turns a plain item into a menu. The returned pointer stays good as items_ grows,
// since the vector moves owners, not items.
TMenuItem* TMenuItem::Add(const std::string& caption, const std::string& shortcut) {
    if (!menu_) {
        menu_ = new QMenu(owner_.Bar());
        action_->setMenu(menu_);
    }
    QAction* action = menu_->addAction(QString::fromStdString(caption));
    if (!shortcut.empty()) action->setShortcut(QKeySequence(QString::fromStdString(shortcut)));
    items_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(owner_, action, nullptr)));
    return items_.back().get();
}

void TMenuItem::Click() {
    // The handler receives the main menu as its sender, not the item clicked.
    if (OnClick) Application().HandleEvent([this] { OnClick(&owner_); });
}

std::string TMenuItem::Caption() const { return action_->text().toStdString(); }

TMainMenu::TMainMenu(TControl* parent) : TControl(parent, new QMenuBar(parent->Widget())) {}

TMainMenu::~TMainMenu() = default;

QMenuBar* TMainMenu::Bar() const { return static_cast<QMenuBar*>(Widget()); }

TMenuItem* TMainMenu::Add(const std::string& caption) {
    QMenu* menu = Bar()->addMenu(QString::fromStdString(caption));
    menus_.push_back(std::unique_ptr<TMenuItem>(new TMenuItem(*this, menu->menuAction(), menu)));
    return menus_.back().get();
}

}  // namespace platform
