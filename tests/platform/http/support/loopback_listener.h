#pragma once
// The listening side shared by the POSIX test peers: a TCP listener on
// 127.0.0.1 with a free port, and a pipe that wakes their poll loops at
// shutdown (written once, never read).

namespace norvex::testing {

// Opens both; returns the port. Throws std::runtime_error naming `what`.
int OpenLoopbackListener(int& listener, int (&wake)[2], const char* what);
// Wakes every poll on wake[0] from now on.
void WakeLoopbackListener(const int (&wake)[2]);
void CloseLoopbackListener(int listener, const int (&wake)[2]);

}  // namespace norvex::testing
