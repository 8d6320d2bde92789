#pragma once
// Forms exist once each: created on first use, kept for the whole process and
// deleted while the application object goes away (not after it).
#include <QCoreApplication>

template <typename Form>
Form*& FormSlot()
{
    static Form* form = nullptr;
    return form;
}

// The one instance of `Form`, created on first use.
template <typename Form>
Form& FormInstance()
{
    if (!FormSlot<Form>()) {
        FormSlot<Form>() = new Form;
        qAddPostRoutine([] {
            delete FormSlot<Form>();
            FormSlot<Form>() = nullptr;
        });
    }
    return *FormSlot<Form>();
}
