/*
 * Packs the title, version numbers and icon images into one AppInfo.
 */
#include "res/program_info.h"

#include "res/app_info.h"
#include "res/icon.h"

namespace res {

platform::AppInfo ProgramInfo() {
  return {kTitle, kVersionMajor, kVersionMinor, kVersionBuild, platform::IconSet(IconPngs())};
}

}  // namespace res
