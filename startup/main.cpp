// The program's start: the platform gets the application's description and
// the splash window as the start-up window, and does the rest.
#include <utility>

#include "platform/application.h"
#include "platform/icon.h"
#include "res/app_info.h"
#include "res/icon.h"
#include "startup/frm_inicio.h"

int main(int argc, char** argv) {
  platform::AppInfo appInfo{res::kTitle, res::kVersionMajor, res::kVersionMinor, res::kVersionBuild,
                            platform::IconSet(res::IconPngs())};
  return platform::Main<startup::frmInicio>(argc, argv, std::move(appInfo));
}
