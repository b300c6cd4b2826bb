#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

class QAction;
class QMenu;
class QMenuBar;

namespace platform {

class TMainMenu;

// An item of a menu: a caption with its mnemonic ("&Quit"), a shortcut ("Ctrl+Q"), and the
// handler that a click or the shortcut runs, as a user's event. An item with items is a menu.
class TMenuItem {
public:
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;
    ~TMenuItem();

    TMenuItem* Add(const std::string& caption, const std::string& shortcut = "");
    void Click();  // as the user's click: the handler runs inside the application's catch

    std::string Caption() const;
    QAction* Action() const { return action_; }
    TNotifyEvent OnClick;

private:
    friend class TMainMenu;
    TMenuItem(TMainMenu& owner, QAction* action, QMenu* menu);

    TMainMenu& owner_;
    QAction* action_;
    QMenu* menu_;  // null for a plain item
    std::vector<std::unique_ptr<TMenuItem>> items_;
};

// The menu bar of a form, above its client area.
class TMainMenu : public TControl {
public:
    explicit TMainMenu(TControl* parent);
    ~TMainMenu() override;

    TMenuItem* Add(const std::string& caption);
    QMenuBar* Bar() const;

private:
    std::vector<std::unique_ptr<TMenuItem>> menus_;
};

}  // namespace platform
