#pragma once

namespace base {

// A write to a pipe or socket whose reader has gone fails with EPIPE, for its writer to handle,
// instead of ending the process by SIGPIPE's default action before any stop runs: output nobody
// reads any more is dropped, and a lost peer is the writer's error. Every program calls this first.
// A SIGPIPE the process was started ignoring, or one handled already, is left as it is.
void HandleBrokenPipes();

}  // namespace base
