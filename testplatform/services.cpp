#include "services.h"

#include "certificationservice.h"
#include "echoservice.h"
#include "gameservice.h"
#include "lobbyservice.h"
#include "memberservice.h"
#include "memoservice.h"
#include "messengerfileservice.h"
#include "patchservice.h"
#include "pushservice.h"
#include "talkservice.h"
#include "socialproviderservice.h"
#include "usagelogservice.h"
#include "websigninservice.h"
#include "xmppservice.h"

namespace testplatform {

// One line per service family. Keep it a plain list so that each engineer adds a line.
std::vector<std::unique_ptr<Service>> createServices()
{
    std::vector<std::unique_ptr<Service>> services;
    services.push_back(std::make_unique<CertificationService>());
    services.push_back(std::make_unique<EchoService>());
    services.push_back(std::make_unique<MemberService>());
    services.push_back(std::make_unique<GameService>());
    services.push_back(std::make_unique<MemoService>());
    services.push_back(std::make_unique<UsageLogService>());
    services.push_back(std::make_unique<SocialProviderService>());
    services.push_back(std::make_unique<TalkService>());
    // Before the patch service, whose "/game/..." downloads would take "/game/purchasedgames".
    services.push_back(std::make_unique<MessengerFileService>());
    services.push_back(std::make_unique<PatchService>());
    services.push_back(std::make_unique<LobbyService>());
    services.push_back(std::make_unique<PushService>());
    services.push_back(std::make_unique<WebSignInService>());
    services.push_back(std::make_unique<XmppService>());
    return services;
}

} // namespace testplatform
