/*
 * Typing, erasing and calls from code all go through setText, which stores the string and updates
 * the label before it raises the change event, so handlers see both up to date.
 */
#include "platform/ui/InputField.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {

SNOOZLE_REGISTER(InputField);

void InputField::describe(TypeBuilder<InputField>& b) {
    b.field("text", &InputField::text_)
        .field("interactable", &InputField::interactable_)
        .field("onValueChanged", &InputField::onValueChanged_)
        .field("onSubmit", &InputField::onSubmit_);
    b.method("setText", &InputField::setText).method("submit", &InputField::submit);
}

void InputField::setText(std::string s) {
    if (s == text_) return;
    text_ = std::move(s);
    showText();
    onValueChanged_.invoke(*this, text_);
}

void InputField::erase() {
    std::string s = text_;
    // UTF-8 continuation bytes have the form 10xxxxxx. The loop strips those and the line after it
    // drops the lead byte: 61 C3 A9 loses A9, then C3, and 61 stays.
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
        s.pop_back();
    if (!s.empty()) s.pop_back();
    setText(std::move(s));
}

void InputField::submit() {
    // Focus goes first, so a handler that focuses the field again is not overruled.
    focused_ = false;
    onSubmit_.invoke(*this, text_);
}

void InputField::showText() {
    for (int i = 0; i < transform().childCount(); ++i)
        if (Text* label = transform().child(i).gameObject().getComponentInChildren<Text>(true)) {
            label->setText(text_);
            return;
        }
}

}  // namespace snoozle
