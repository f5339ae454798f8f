#pragma once

#include <QObject>
#include <QUrl>

// The sound output behind the short interface sounds: Qt Multimedia with its PulseAudio, which
// the module "quarn_soundoutput" links, loaded when the first sound plays rather than at start.
// Its one entry, with C linkage, starts one sound and returns the object playing it (a child of
// parent), which deletes itself once the sound has ended or failed; null when the module was
// built for another version. GUI thread.
constexpr int kSoundOutputVersion = 1;
constexpr const char kSoundOutputModule[] = "quarn_soundoutput";
constexpr const char kSoundOutputEntry[] = "quarn_play_sound";
using SoundOutputEntry = QObject* (*)(int version, const QUrl& source, double volume, QObject* parent);
