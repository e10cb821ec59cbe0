// GDI objects that code leaves behind. Wine's GetGuiResources reads 0, so the check counts how many
// more objects the process can still create: Wine's handle table has a fixed size, and every GDI
// object (brush, pen, font, bitmap, region, DC) takes one of its slots.
//
// Use: wrap one whole use of a window in a function and ask what repeating it leaked, e.g.
//   EXPECT_EQ(test::GdiObjectsLeftBy([&] { plugin.Call("vivadid", host, L"TVoce_mail", use); }), 0);
// The first run is not counted: the system keeps some objects for later calls (fonts, caches).
#pragma once

#include <functional>

namespace test {

// How many GDI objects the process can still create now.
int FreeGdiSlots();

// Runs `cycle` once, then `repeats` times more, and returns the GDI objects those repeats left.
int GdiObjectsLeftBy(const std::function<void()>& cycle, int repeats = 3);

}  // namespace test
