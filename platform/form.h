#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/control.h"

class QScrollArea;

namespace platform {

class TMainMenu;

// A top-level window. It owns the controls made on it and destroys them with itself. Its own
// widget is the client area, where controls are placed; the window around it also holds the
// menu bar, when there is one, so the client area keeps its size and the window grows.
class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // Position on the screen and size of the client area.
    void SetClientBounds(int left, int top, int width, int height);

    // Makes a control of type T on `parent` (a control of this form, or the form itself).
    template <class T>
    T* Add(TControl* parent) {
        auto control = std::make_unique<T>(parent);
        T* raw = control.get();
        owned_.push_back(std::move(control));
        return raw;
    }

    // Chains the focus of every control by the tab orders, container by container.
    void ArrangeTabOrder();

    // Puts the menu above the client area.
    void SetMenu(TMainMenu* menu);

    void Show();
    void Close();
    // Runs when the window closes, by Close or by the window system.
    TNotifyEvent OnClose;
    QWidget* Window() const { return window_.get(); }

private:
    void FitOnScreen();

    std::unique_ptr<QWidget> window_;
    QWidget* client_;
    QScrollArea* scroll_ = nullptr;  // only on a screen too small for the window
    std::unique_ptr<QObject> closeWatch_;
    std::vector<std::unique_ptr<TControl>> owned_;  // destroyed before window_, see ~TForm
};

}  // namespace platform
