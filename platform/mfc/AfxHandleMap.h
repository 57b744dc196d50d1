// AfxHandleMap: the maps from handles to the C++ objects that wrap them.
// A permanent entry belongs to an object that owns or subclasses its handle (Attach, Create, SubclassWindow) and
// lives as long as that object. A temporary entry is made by FromHandle for a handle no object wraps; temporary
// objects are deleted when the message loop goes idle (AfxDeleteTempMaps), so a pointer from FromHandle is good
// for the handling of the current message, as in MFC.
// Temporary objects are made with the type asked for (a temporary CFont for CFont::FromHandle), so that no pointer
// is ever cast to a class its object does not have.
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

template <class H, class Base> class AfxHandleMap {
public:
    void SetPermanent(H h, Base* p) { m_permanent[h] = p; }
    void RemovePermanent(H h, Base* p) {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }
    Base* LookupPermanent(H h) const {
        auto it = m_permanent.find(h);
        return it == m_permanent.end() ? nullptr : it->second;
    }

    // The permanent object when it is a T, else a temporary T made for the handle (null for a null handle).
    // makeTemp(h) creates the temporary object already wrapping h.
    template <class T, class Make> T* FromHandle(H h, Make makeTemp) {
        if (!h)
            return nullptr;
        if (Base* p = LookupPermanent(h))
            if (T* t = dynamic_cast<T*>(p))
                return t;
        auto& temps = m_temporary[h];
        for (auto& obj : temps)
            if (T* t = dynamic_cast<T*>(obj.get()))
                return t;
        std::unique_ptr<T> made = makeTemp(h);
        T* result = made.get();
        m_temporaryObjects.insert(result);
        temps.push_back(std::move(made));
        return result;
    }
    bool IsTemporary(const Base* p) const { return m_temporaryObjects.count(p) != 0; }
    // Temporary objects must not delete their handle: detach(obj) lets go of it before the object is deleted.
    template <class Detach> void DeleteTemporary(Detach detach) {
        auto temps = std::move(m_temporary);
        m_temporary.clear();
        m_temporaryObjects.clear();
        for (auto& entry : temps)
            for (auto& obj : entry.second)
                detach(obj.get());
    }

private:
    std::unordered_map<H, Base*> m_permanent;
    std::unordered_map<H, std::vector<std::unique_ptr<Base>>> m_temporary;
    std::unordered_set<const Base*> m_temporaryObjects;
};

// Deletes the temporary CWnd, CDC and GDI objects. The outermost message loop calls it when idle; nested loops
// do not, since the code that entered them may still hold temporary pointers.
void AfxDeleteTempMaps();
void AfxDeleteTempWnds();
void AfxDeleteTempDCs();
void AfxDeleteTempGdiObjects();
