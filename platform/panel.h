#pragma once

#include "platform/control.h"

namespace platform {

// A plain container drawn with lowered bevels and no caption.
class TPanel : public TControl {
public:
    explicit TPanel(TControl* parent);
};

}  // namespace platform
