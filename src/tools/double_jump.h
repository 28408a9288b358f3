#pragma once
// F2: an intermediate point from which two exact jumps reach the destination.
void ComputeDoubleJump();
void ShowScanningNotice();
