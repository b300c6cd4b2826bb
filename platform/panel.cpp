#include "platform/panel.h"

#include <QFrame>

namespace platform {

namespace {
QFrame* MakeFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);  // outer and inner bevel both lowered
    frame->setLineWidth(2);
    return frame;
}
}  // namespace

TPanel::TPanel(TControl* parent) : TControl(parent, MakeFrame(parent->Widget())) {}

}  // namespace platform
