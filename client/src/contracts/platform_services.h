#pragma once

class AudioOut;
class Clock;
class CredentialStore;
class Device;
class FrameLoop;
class Prefs;
class Random;

/// @brief The platform seams the controller and its subsystems work through: real ones in
/// the app, fakes in tests.
struct PlatformServices
{
    FrameLoop &loop;
    Prefs &prefs;
    CredentialStore &credentials;
    Clock &clock;
    Random &random;
    Device &device;
    AudioOut &audio;
};
