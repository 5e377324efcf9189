#pragma once
// Hull corners by rate and heading: the full hull and the hull shortened for the fields of fire.

void BuildHullTables();
void BuildShortHullTables();
