#pragma once
// The scenario builder's state, alive only while the builder runs.

class BUILDSCEN {};
