#pragma once

namespace engine::android {

// At the end of the process, before the statics go: stops every desktop host's callback thread
// (joined; messages not yet delivered are dropped). The hosts stay registered and answer calls,
// but deliver nothing more. Raises a Java exception on a callback thread.
void StopHostCallbacks();

}  // namespace engine::android
