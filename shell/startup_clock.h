#pragma once
// How long the program has been running: the milliseconds since the operating system started
// the process (its loading and the libraries' start-up included), for `korvell --startup-time`.

namespace korvell::ui {

// Milliseconds since the process started; where the system does not say when that was, since
// the first call (make one early in main).
double MillisecondsSinceProcessStart();

}  // namespace korvell::ui
