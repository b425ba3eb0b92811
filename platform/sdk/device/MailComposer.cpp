/*
 * Turns a mail request into a mailto link and has the application open it. The three texts are
 * percent-encoded one by one, so an & or ? inside them cannot be taken for the link's own
 * separators.
 */
#include "platform/sdk/device/MailComposer.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"

namespace sdk {

namespace {

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    out += '%';
    out += HEX[byte >> 4];
    out += HEX[byte & 0x0f];
}

}  // namespace

std::string PercentEncode(std::string_view text, std::string_view keep) {
    std::string out;
    out.reserve(text.size() * 3);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Supplies the missing CR: "a\nb" becomes a%0D%0Ab, while an existing "\r\n" gets no
        // second one.
        if (c == '\n' && (i == 0 || text[i - 1] != '\r')) AppendEscaped(out, '\r');
        if (IsUnreserved(c) || keep.find(c) != std::string_view::npos)
            out += c;
        else
            AppendEscaped(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::string MailtoLink(const MailRequest& mail) {
    // The @ is kept readable in the address but encoded in subject and body.
    return "mailto:" + PercentEncode(mail.to, "@") + "?subject=" + PercentEncode(mail.subject) +
           "&body=" + PercentEncode(mail.body);
}

bool DesktopMailComposer::Compose(const MailRequest& mail) {
    // The attachment hint is logged only after the link has opened.
    if (!engine::Application::Get().OpenURL(MailtoLink(mail))) return false;
    if (!mail.attachmentPath.empty())
        engine::Log::Info(mail.chooserTitle + ": attach " + mail.attachmentPath + " to the mail");
    return true;
}

}  // namespace sdk
