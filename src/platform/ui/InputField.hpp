#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace snoozle {

/// An editable line of text. A click focuses it; the window types into the focused field and
/// submits it on Return. It shows its text through the first Text below it.
class InputField : public Component {
    SNOOZLE_COMPONENT(InputField, Component)
  public:
    /// Scene fields.
    static void describe(TypeBuilder<InputField>& b);

    /// The current text.
    const std::string& text() const { return text_; }
    /// Replaces the text; raises the value-changed event when it differs.
    void setText(std::string s);
    /// Adds characters at the end (typing).
    void append(std::string_view chars) { setText(text_ + std::string(chars)); }
    /// Removes the last character (backspace), keeping UTF-8 whole.
    void erase();
    /// Ends editing: raises the submit event with the text and drops the focus.
    void submit();
    /// Raised with the new text on every change.
    UiEvent<std::string>& onValueChanged() { return onValueChanged_; }
    /// Raised with the text when editing ends.
    UiEvent<std::string>& onSubmit() { return onSubmit_; }
    /// Whether typing goes here.
    bool focused() const { return focused_; }
    void setFocused(bool on) { focused_ = on; }
    /// Whether a click can focus it.
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }

    void onEnable() override { showText(); }
    void onDisable() override { focused_ = false; }

  private:
    void showText();

    std::string text_;
    bool interactable_ = true;
    bool focused_ = false;
    UiEvent<std::string> onValueChanged_;
    UiEvent<std::string> onSubmit_;
};

}  // namespace snoozle
