#pragma once
// The words of the builder's command areas, drawn by their areas' callback: plain for the era
// switch and the crew quality chooser, outlined for Add, Delete, Background, Save and Quit.
#include <string>

class Region;

// Area ids of the builder's window and of the crew quality chooser.
inline constexpr int kAreaEraRevolutionary = 1, kAreaEraNapoleonic = 2, kAreaAdd = 13, kAreaDelete = 15,
                     kAreaBackground = 21, kAreaSave = 22, kAreaQuit = 23, kAreaQuality = 26, kAreaEnlist = 27;

// Mode 1 draws an area's word at rest, 2 erases it, anything else draws it lit. As a hover
// callback the mode is the leaving flag. Returns 1.
int BuilderLabelCallback(Region* area, int mode);

// The quality name the crew quality chooser shows: one of "POOR" .. "ELITE".
std::string& ShownCrewQuality();
