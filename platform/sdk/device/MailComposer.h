#pragma once
// The device's mail composer: a new mail with recipient, subject, body and one attached file, offered
// through the system's app chooser under a title.
//
//   DesktopMailComposer composer;
//   composer.Compose({"support@zorvo.games", "Unwind Android Support", "Hello,\n", dataPath + "/log.txt",
//                     "Support"});
//
// Desktop stand-in: the desktop's mail program through a mailto: link (RFC 6068) opened with
// Application::OpenURL. The address, subject and body are percent-encoded as UTF-8 bytes, line breaks
// as CR LF (%0D%0A), so any text makes a link the opener accepts. A mailto link cannot carry a file:
// one info line, headed by the chooser title, names the file to attach by hand.
// Failure: false when the composer could not be opened (OpenURL has logged why). Never throws.
// Thread: main thread.
#include <string>
#include <string_view>

namespace sdk {

struct MailRequest {
    std::string to;
    std::string subject;
    std::string body;
    std::string attachmentPath;  // empty: nothing attached
    std::string chooserTitle;
};

class IMailComposer {
public:
    virtual ~IMailComposer() = default;
    virtual bool Compose(const MailRequest& mail) = 0;
};

class DesktopMailComposer final : public IMailComposer {
public:
    bool Compose(const MailRequest& mail) override;
};

// "mailto:" + address + "?subject=" + subject + "&body=" + body, each percent-encoded.
std::string MailtoLink(const MailRequest& mail);
// Every byte outside the unreserved characters (letters, digits, "-._~") and `keep` as %XX, upper-case
// hex; "\n" not preceded by "\r" becomes %0D%0A.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

}  // namespace sdk
