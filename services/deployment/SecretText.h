#pragma once
// A setting that must never reach a log line, an analytics event or a screen, such as an access
// token. It has no conversion to text and no stream output: the one request that needs the value asks
// for it by name with reveal(), and everything else can only say whether it is set.
#include <string>

namespace Zorvo {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string text) : m_text(std::move(text)) {}

    const std::string& reveal() const { return m_text; }
    bool empty() const { return m_text.empty(); }
    // What a log line may say about it.
    const char* Describe() const { return m_text.empty() ? "(not set)" : "(set, not shown)"; }

    friend bool operator==(const SecretText& a, const SecretText& b) { return a.m_text == b.m_text; }

private:
    std::string m_text;
};

}  // namespace Zorvo
