#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

class TControl;
using TObject = TControl;
using TNotifyEvent = std::function<void(TObject* Sender)>;

struct TFont {
    std::string Name;        // family; a missing one is replaced by its free stand-in
    int Height = -11;        // negative: character height in pixels
    bool Bold = false;
    unsigned Color = 0x000000;  // 0xRRGGBB
};

// A control: its own state, shown by a Qt widget that it creates under its parent's.
// The widget is owned by Qt's parent chain; the control by its form.
class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    TControl* Parent() const { return parent_; }
    const std::vector<TControl*>& Controls() const { return children_; }

    void SetBounds(int left, int top, int width, int height);
    void SetFont(const TFont& font);
    void SetHint(const std::string& hint);             // shown on hover
    void SetAccessibleName(const std::string& name);  // what a screen reader calls it

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    bool Focused() const;  // whether the keyboard's input goes to this control

    int TabOrder = 0;
    // The widgets that take focus, in order, when the tab key reaches this control.
    virtual std::vector<QWidget*> FocusWidgets() const;

    QWidget* Widget() const { return widget_; }

protected:
    TControl(TControl* parent, QWidget* widget);
    // Context of the control's connections to Qt signals: they end with the control.
    QObject* Context() { return &context_; }
    virtual void FontChanged() {}

private:
    TControl* parent_;
    QWidget* widget_;
    std::vector<TControl*> children_;
    std::string name_;
    bool visible_ = true;
    QObject context_;
};

}  // namespace platform
