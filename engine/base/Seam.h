#pragma once
// One installed implementation of an interface that a lower layer declares and
// a higher one provides. While none is installed, a stand-in answers: the
// program without its screens (the content tools) then simply shows nothing.
template <typename Interface, typename StandIn>
class Seam {
public:
    static Interface& get()
    {
        static StandIn standIn;
        return installed() ? *installed() : standIn;
    }
    // nullptr brings back the stand-in.
    static void set(Interface* implementation) { installed() = implementation; }

private:
    static Interface*& installed()
    {
        static Interface* implementation = nullptr;
        return implementation;
    }
};
