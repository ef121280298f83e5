#pragma once
// Declares an abstract platform service type of another subsystem and its placeholder, which does nothing, as far as
// the platform service locator needs them: the locator maps the base to the placeholder and creates it without
// arguments. The subsystem that builds the service gives the base its operations.
//
//   TAMBER_PLATFORM_SERVICE(BaseNativeData, NativeDataPlaceholder);

#define TAMBER_PLATFORM_SERVICE(Base, Placeholder) \
    class Base {                                   \
    public:                                        \
        virtual ~Base() = 0;                       \
    };                                             \
    inline Base::~Base() = default;                \
    class Placeholder : public Base {}
