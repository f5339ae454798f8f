#include "natlab.h"

#include "netns.h"

#include <unistd.h>

namespace p2ptest {

std::string NatLab::unavailable()
{
    if (::geteuid() != 0)
        return "network namespaces need root";
    if (!runProgram({"ip", "-V"}))
        return "the ip program (iproute2) is missing";
    if (!runProgram({"iptables", "--version"}))
        return "iptables is missing (scripts/deps installs it)";
    NatLab probe;
    const std::string ns = probe.m_prefix + "p";
    if (!runProgram({"ip", "netns", "add", ns}))
        return "this machine does not allow network namespaces";
    const bool nat = runProgram({"ip", "netns", "exec", ns, "iptables", "-t", "nat", "-L"});
    runProgram({"ip", "netns", "del", ns});
    return nat ? std::string() : "iptables has no NAT table in a network namespace here";
}

NatLab::NatLab() : m_prefix("q" + std::to_string(::getpid()) + "n") {}

NatLab::~NatLab()
{
    for (const auto& ns : m_namespaces)
        runProgram({"ip", "netns", "del", ns});
}

bool NatLab::ip(const std::vector<std::string>& args)
{
    std::vector<std::string> command = {"ip"};
    command.insert(command.end(), args.begin(), args.end());
    std::string output;
    if (runProgram(command, &output))
        return true;
    m_error = "ip";
    for (const auto& arg : args)
        m_error += " " + arg;
    m_error += ": " + output;
    return false;
}

bool NatLab::in(const std::string& ns, const std::vector<std::string>& args)
{
    std::vector<std::string> command = {"netns", "exec", ns};
    command.insert(command.end(), args.begin(), args.end());
    return ip(command);
}

bool NatLab::link(const std::string& nsA, const std::string& addressA, const std::string& nsB,
                  const std::string& addressB, const std::string& tag)
{
    const std::string endA = m_prefix + tag + "0", endB = m_prefix + tag + "1";
    return ip({"link", "add", endA, "type", "veth", "peer", "name", endB}) && ip({"link", "set", endA, "netns", nsA})
           && ip({"link", "set", endB, "netns", nsB}) && ip({"-n", nsA, "addr", "add", addressA, "dev", endA})
           && ip({"-n", nsB, "addr", "add", addressB, "dev", endB}) && ip({"-n", nsA, "link", "set", endA, "up"})
           && ip({"-n", nsB, "link", "set", endB, "up"});
}

bool NatLab::build()
{
    const std::string w = wan(), ra = m_prefix + "ra", rb = m_prefix + "rb", ha = hostA(), hb = hostB();
    for (const auto& ns : {w, ra, rb, ha, hb}) {
        if (!ip({"netns", "add", ns}))
            return false;
        m_namespaces.push_back(ns);
        if (!ip({"-n", ns, "link", "set", "lo", "up"}))
            return false;
    }
    return link(w, "10.23.1.1/24", ra, "10.23.1.2/24", "a") && link(w, "10.23.2.1/24", rb, "10.23.2.2/24", "b")
           && link(ra, "192.168.23.1/24", ha, "192.168.23.2/24", "c")
           && link(rb, "192.168.24.1/24", hb, "192.168.24.2/24", "d")
           && ip({"-n", ra, "route", "add", "default", "via", "10.23.1.1"})
           && ip({"-n", rb, "route", "add", "default", "via", "10.23.2.1"})
           && ip({"-n", ha, "route", "add", "default", "via", "192.168.23.1"})
           && ip({"-n", hb, "route", "add", "default", "via", "192.168.24.1"})
           && in(w, {"sysctl", "-q", "-w", "net.ipv4.ip_forward=1"})
           && in(ra, {"sysctl", "-q", "-w", "net.ipv4.ip_forward=1"})
           && in(rb, {"sysctl", "-q", "-w", "net.ipv4.ip_forward=1"})
           && in(ra, {"iptables", "-t", "nat", "-A", "POSTROUTING", "-o", m_prefix + "a1", "-j", "MASQUERADE"})
           && in(rb, {"iptables", "-t", "nat", "-A", "POSTROUTING", "-o", m_prefix + "b1", "-j", "MASQUERADE"});
}

} // namespace p2ptest
