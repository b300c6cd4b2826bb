#pragma once

#include <string>

#include "platform/control.h"

class QLabel;

namespace platform {

// A caption that sizes itself to its text: word-wrapped, it keeps its width and takes the
// height its lines need; otherwise it takes the width and height of its one line.
class TLabel : public TControl {
public:
    explicit TLabel(TControl* parent);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetWordWrap(bool wrap);
    // The control this label names, for screen readers (and its mnemonic, if it has one).
    void SetFocusControl(TControl* control);

private:
    void FontChanged() override { Fit(); }
    void Fit();

    QLabel* label_;
    std::string caption_;
};

}  // namespace platform
