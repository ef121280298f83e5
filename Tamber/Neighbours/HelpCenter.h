#pragma once
// Support and the help centre, as far as the SDK core calls them until that subsystem is built.
//
// Stand-in behaviour: HelpCenter::Init does nothing; the mail-sender placeholder does nothing.

namespace Kovrin::Tamber::Core {

struct HelpCenter {
    static void Init() {}
};

namespace Internal {

class BaseMailSender {
public:
    virtual ~BaseMailSender() = 0;
};
inline BaseMailSender::~BaseMailSender() = default;
class MailSenderPlaceholder : public BaseMailSender {};

}  // namespace Internal

}  // namespace Kovrin::Tamber::Core
