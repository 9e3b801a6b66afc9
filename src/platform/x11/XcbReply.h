#pragma once

#include <cstdlib>
#include <memory>

// xcb hands each reply, event and error over to the caller, who frees it with free(): held in
// this, it is freed when it goes, on every way out.
struct XcbFree
{
    void operator()(void *p) const { std::free(p); }
};

template <typename T>
using XcbReply = std::unique_ptr<T, XcbFree>;
