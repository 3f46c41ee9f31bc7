#pragma once
// For the start-up bench: with MIVORA_BENCH_EXIT_AFTER_SHOW=1 in the environment, once the main window is shown
// and the event loop has caught up, the program prints one line with its resident size and quits.
void ArmStartupProbe();
