#pragma once

#include <string>
#include <utility>

// A fresh self-made certificate and key (PEM) a voice client shows the voice server, which lets
// only clients with one make channels; empty texts on failure.
std::pair<std::string, std::string> makeVoiceIdentity(const std::string& commonName);
