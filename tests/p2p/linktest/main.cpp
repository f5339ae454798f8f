// Loads HVP2PLib the way a game does (dlopen and the one exported factory), links two instances
// through a signalling channel of its own, sends data both ways and closes. Exit code 0 when the
// bytes arrived exactly and both sides saw the close; it prints the link type it reached.

#include "coturnserver.h"
#include "sessionhost.h"
#include "signalchannel.h"

#include "testplatform/udprelay.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

int fail(const char* what)
{
    std::fprintf(stderr, "p2p_linktest: %s\n", what);
    return 1;
}

struct Peer
{
    std::string id;
    HV::P2P::IHVP2PLib* library = nullptr;
    std::unique_ptr<p2ptest::SessionHost> host;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return fail("usage: p2p_linktest LIBRARY");
    // The library writes its log files into the current folder: give it a private one.
    char folder[] = "/tmp/p2p-linktest-XXXXXX";
    if (!::mkdtemp(folder) || ::chdir(folder) != 0)
        return fail("no temporary folder");

    p2ptest::CoturnServer stun(folder);
    testplatform::UdpRelay relay("127.0.0.2");
    if (!stun.start())
        return fail(("the STUN server did not start: " + stun.error()).c_str());
    if (!relay.start())
        return fail("the relay did not start");

    void* handle = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return fail(::dlerror());
    const auto create = reinterpret_cast<CreateHVP2PLibInstanceFunc>(::dlsym(handle, "CreateHVP2PLibInstance"));
    if (!create)
        return fail("no CreateHVP2PLibInstance");
    // Nothing of the inside is reachable: the logger and the engine stay hidden.
    if (::dlsym(handle, "_ZN3hvf6Logger11GetInstanceEv") || ::dlsym(handle, "_ZN2HV3P2P6CHVp2pC1Ev"))
        return fail("the library exports more than its factory");

    Peer peers[2];
    peers[0].id = "alice";
    peers[1].id = "bob";
    for (auto& peer : peers) {
        peer.library = create();
        peer.host = std::make_unique<p2ptest::SessionHost>(peer.library);
        p2ptest::SignalChannel::instance().attach(peer.id, peer.library);
        HV::P2P::P2PConfig config;
        config.entries[0] = {peer.id, 0};
        config.entries[1] = {"127.0.0.1", stun.port()};
        config.entries[2] = {relay.address(), relay.port()};
        if (peer.library->Initialize(&config, peer.host.get(), &p2ptest::SignalChannel::send) != 0)
            return fail("Initialize failed");
    }
    std::this_thread::sleep_for(300ms);  // the STUN answer

    const HV::P2P::P2PID toBob{7, "bob"}, toAlice{0, "alice"};
    const std::string ping("ping\0\xff" " from alice", 17), pong("pong from bob");
    peers[0].library->SendP2PPacket(&toBob, ping.data(), unsigned(ping.size()), HV::P2P::P2P_SEND_RELIABLE);
    if (!peers[1].host->waitFor([](const auto& h) { return !h.received.empty(); }, 8s))
        return fail("bob received nothing");
    HV::P2P::P2PSessionState state;
    peers[1].host->waitFor([&](const auto&) {
        peers[1].library->GetP2PSessionState(&toAlice, &state);
        return state.linked == 1;
    }, 3s);
    if (peers[1].library->SendP2PPacket(&toAlice, pong.data(), unsigned(pong.size()), HV::P2P::P2P_SEND_RELIABLE) != 0)
        return fail("bob could not send");
    if (!peers[0].host->waitFor([](const auto& h) { return !h.received.empty(); }, 3s))
        return fail("alice received nothing");
    if (peers[1].host->records().received[0].payload != ping || peers[0].host->records().received[0].payload != pong)
        return fail("payload changed on the way");
    peers[0].library->GetP2PSessionState(&toBob, &state);
    std::printf("link_type=%s port=%d\n", state.relayed ? "relay" : "direct", state.port);

    peers[0].library->CloseP2PSessionWithUser(&toBob);
    const auto closed = [](const auto& h) { return !h.closed.empty(); };
    if (!peers[0].host->waitFor(closed, 3s) || !peers[1].host->waitFor(closed, 3s))
        return fail("close was not seen on both sides");

    for (auto& peer : peers) {
        peer.library->Finalize();
        p2ptest::SignalChannel::instance().detach(peer.id);
        delete peer.library;
    }
    ::dlclose(handle);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
