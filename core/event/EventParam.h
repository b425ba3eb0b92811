#pragma once
// Payload of a named event: who raised it and five untyped slots. The receiver knows the slot types
// from the event name (std::any_cast). Empty slots cost nothing to copy.
#include <any>

namespace Zorvo {

struct EventParam {
    std::any sender;
    std::any p0;
    std::any p1;
    std::any p2;
    std::any p3;
    std::any p4;

    EventParam() = default;
    explicit EventParam(std::any sender_) : sender(std::move(sender_)) {}
    EventParam(std::any sender_, std::any p0_) : sender(std::move(sender_)), p0(std::move(p0_)) {}
    EventParam(std::any sender_, std::any p0_, std::any p1_)
        : sender(std::move(sender_)), p0(std::move(p0_)), p1(std::move(p1_)) {}
    EventParam(std::any sender_, std::any p0_, std::any p1_, std::any p2_)
        : sender(std::move(sender_)), p0(std::move(p0_)), p1(std::move(p1_)), p2(std::move(p2_)) {}
    EventParam(std::any sender_, std::any p0_, std::any p1_, std::any p2_, std::any p3_)
        : sender(std::move(sender_)), p0(std::move(p0_)), p1(std::move(p1_)), p2(std::move(p2_)), p3(std::move(p3_)) {}
    EventParam(std::any sender_, std::any p0_, std::any p1_, std::any p2_, std::any p3_, std::any p4_)
        : sender(std::move(sender_)),
          p0(std::move(p0_)),
          p1(std::move(p1_)),
          p2(std::move(p2_)),
          p3(std::move(p3_)),
          p4(std::move(p4_)) {}
};

}  // namespace Zorvo
