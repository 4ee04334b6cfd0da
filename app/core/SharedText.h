#pragma once
// A text that one thread writes and another reads: every access takes a short lock.
#include "platform/rtl/String.h"

#include <mutex>

namespace vd {

class TSharedText {
public:
    String Get() const {
        std::lock_guard<std::mutex> lock(FLock);
        return FText;
    }
    void Set(String text) {
        std::lock_guard<std::mutex> lock(FLock);
        FText = std::move(text);
    }
    void Clear() { Set(String()); }
    // Clears the text only while it is `expected`, in one step: the title sender takes back the
    // title it sent, and a newer one set meanwhile stays. True when it was `expected`.
    bool ClearIf(const String& expected) {
        std::lock_guard<std::mutex> lock(FLock);
        if (FText != expected) return false;
        FText.clear();
        return true;
    }
    bool Empty() const {
        std::lock_guard<std::mutex> lock(FLock);
        return FText.empty();
    }

private:
    mutable std::mutex FLock;
    String FText;
};

} // namespace vd
