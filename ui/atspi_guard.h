#pragma once
// Any program on the accessibility bus may call any method of the window's
// objects with any arguments. A few of Qt 6.4's AT-SPI handlers act on a
// client's numbers before any interface of ours sees them:
//   Text.GetRangeExtents(-1, 2147483647)  loops from -1 to INT_MAX, for ever
//   EditableText.InsertText(0, "x", 2147483647)  makes a 4 GiB string
// The guard stands on the bus in front of Qt's handler and brings those
// numbers into the text's range before passing the call on; every other
// call goes through unchanged, and our interfaces check their own
// arguments besides.
//   GetRangeExtents(-1, 2147483647) on "19" -> GetRangeExtents(0, 2)
// A control's box (Component.GetExtents, GetPosition, GetSize, Contains)
// is answered here in screen pixels: Qt 6.4 gives device-independent ones,
// which at a device pixel ratio above 1 are not where the control is.

// Puts the guard in front of Qt's handler once the accessibility bridge
// has registered it; calling it again does nothing.
void InstallAtspiGuard();
