/*
 * Names the display system's image libraries and fonts by index: kScenarioLibrary, 5, is
 * "SCENARIO", so the order must not change.
 */
#include "frontend/service_lists.h"

const char* const kImageLibraryNames[kServiceListLength] = {"CABN",     "SCRN",     "ENGLISH",  "BATLWIN",
                                                            "MSGBXRES", "SCENARIO", "SHIPICON", "STATSCRN"};
const char* const kFontNames[kServiceListLength] = {"GOTHIC24", "SIMPLE12", "ROYAL15", "REGAL18",
                                                    "MTCORS16", "SNAME11",  "COGNAC10", "TRADIT08"};
