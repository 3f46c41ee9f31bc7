#pragma once
// Creation of persistent objects by their stored class name. Only registered names can be created, so a file
// never makes the program build anything else. Names are exact and case-sensitive.
#include "platform/common/OCObject.h"

#include <QAnyStringView>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

class IPropHandler;

class OCObjectFactory {
public:
    // Makes a new object; the caller owns it.
    using Factory = std::function<OCObject*()>;
    // Makes a new object of a class that reads itself from property trees, given as its handler.
    using HandlerFactory = IPropHandler* (*)();

    // Registers a class name or an old alias of one. A name registered twice keeps its first factory and the
    // second registration is a failed check. Any thread. handlerFactory, when given, makes the same class as
    // factory, handed back as its handler without a run-time cast.
    static bool Register(const QString& name, Factory factory, HandlerFactory handlerFactory = nullptr);
    // A new object of the class registered under name, or null when none is (or its factory gave none).
    // Any thread.
    static std::unique_ptr<OCObject> Create(const QString& name);
    // As Create, as the object's property handler: null also when the class has none.
    static std::unique_ptr<IPropHandler> CreateHandler(QAnyStringView name);

    // The handler factory of Class, or null when Class is no property handler.
    template <class Class>
    static HandlerFactory HandlerFactoryOf()
    {
        if constexpr (std::is_convertible_v<Class*, IPropHandler*>)
            return []() -> IPropHandler* { return new Class; };
        else
            return nullptr;
    }
};

#define OC_DYNCREATE_JOIN2(a, b) a##b
#define OC_DYNCREATE_JOIN(a, b) OC_DYNCREATE_JOIN2(a, b)

// In one source file: defines the class's run-time name and registers the class for creation by that exact
// name at static initialisation. The class needs a public default constructor.
#define OC_IMPLEMENT_DYNCREATE(Class, Name) \
    QString Class::GetRuntimeClassName() const { return QStringLiteral(Name); } \
    namespace { \
    const bool OC_DYNCREATE_JOIN(s_ocRegistered_, __COUNTER__) = \
        OCObjectFactory::Register(QStringLiteral(Name), []() -> OCObject* { return new Class; }, \
                                  OCObjectFactory::HandlerFactoryOf<Class>()); \
    }
