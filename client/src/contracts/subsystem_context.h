#pragma once

#include "contracts/platform_services.h"
#include "contracts/presentation.h"

struct AppConfig;
class RequestSender;
class Screens;

/// @brief What every subsystem is handed by the controller: where requests go, the screens,
/// the presentation services, the platform seams and the configuration. A subsystem that
/// needs more (the profile, the table choice) takes it as a constructor argument of its own.
struct SubsystemContext
{
    RequestSender &sender;
    Screens &screens;
    Presentation presentation;
    PlatformServices services;
    const AppConfig &config;
};
