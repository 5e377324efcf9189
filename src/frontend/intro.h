#pragma once
// The intro: logos, the opening animation, the title and the credits, until Esc.

void RunIntro();
