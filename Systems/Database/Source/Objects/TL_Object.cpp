/*
 * Implements an object as a map of labelled fields with an optional parent whose fields it
 * inherits. Lookups start at the object and climb the parent chain, so a nearer field hides one
 * further up. An object deletes its chain with itself, so a parent shared by several objects has
 * to be detached before they go. Clone therefore gives each copy a chain of its own, or none.
 */
#include "TL_Object.h"

#include "TL_EnumData.h"
#include "TL_FloatData.h"
#include "TL_QuaternionData.h"
#include "TL_StringData.h"
#include "TL_VectorData.h"

#include <vector>

tlObject::~tlObject()
{
    // The chain goes one object at a time, so that a long one cannot exhaust the stack.
    tlObject* ancestor = m_parent;
    while (ancestor != nullptr)
    {
        tlObject* next = ancestor->m_parent;
        // Cleared first, so that the ancestor's own destructor finds no chain left to delete.
        ancestor->m_parent = nullptr;
        delete ancestor;
        ancestor = next;
    }
}

// Silently keeps the old parent if the new one would close a loop or brings more than c_maxChain
// objects; with a limit of 3, a parent with two ancestors passes and one with three does not. A
// parent that is replaced is not deleted, and null is always accepted.
void tlObject::SetParent(tlObject* parent)
{
    int count = 1;
    for (const tlObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_parent, ++count)
    {
        if (ancestor == this || count > c_maxChain)
        {
            return;
        }
    }
    m_parent = parent;
}

// The object's own type counts as well as those of its ancestors.
bool tlObject::IsOfType(const nuxString& name) const
{
    for (const tlObject* object = this; object != nullptr; object = object->m_parent)
    {
        if (object->m_typeName.compare(name) == 0)
        {
            return true;
        }
    }
    return false;
}

// The field may belong to an ancestor, and setting it then changes it for the objects that inherit
// it.
tlData* tlObject::GetData(const nuxString& label) const
{
    for (const tlObject* object = this; object != nullptr; object = object->m_parent)
    {
        const auto found = object->m_data.find(label);
        if (found != object->m_data.end())
        {
            return found->second.get();
        }
    }
    return nullptr;
}

// Walks the object's own fields only. The cursor is part of the object, so a second walk restarts
// the first.
tlData* tlObject::GetFirstData()
{
    m_cursor = m_data.begin();
    return m_cursor != m_data.end() ? m_cursor->second.get() : nullptr;
}

tlData* tlObject::GetNextData()
{
    if (m_cursor == m_data.end() || ++m_cursor == m_data.end())
    {
        return nullptr;
    }
    return m_cursor->second.get();
}

template <class Kind, typename Value>
bool tlObject::Add(const nuxString& label, const Value& value)
{
    // Only the object's own fields are checked, so an inherited label can be added and then hides
    // the ancestor's field.
    if (m_data.contains(label))
    {
        return false;
    }
    auto field = std::make_unique<Kind>();
    field->SetLabel(label);
    tlData& data = *field;
    if constexpr (std::is_same_v<Kind, tlEnumData>)
    {
        data.SetDataEnum(value);
    }
    else if constexpr (std::is_same_v<Kind, tlFloatData>)
    {
        data.SetDataFloat(value);
    }
    else if constexpr (std::is_same_v<Kind, tlStringData>)
    {
        data.SetDataString(value);
    }
    else if constexpr (std::is_same_v<Kind, tlVectorData>)
    {
        data.SetDataVector(value);
    }
    else
    {
        data.SetDataQuaternion(value);
    }
    m_data.emplace(label, std::move(field));
    return true;
}

bool tlObject::AddData(const nuxString& label, const int& value)
{
    return Add<tlEnumData>(label, value);  // an Enum field, as games have always had it
}

bool tlObject::AddData(const nuxString& label, const float& value)
{
    return Add<tlFloatData>(label, value);
}

bool tlObject::AddData(const nuxString& label, const nuxString& value)
{
    return Add<tlStringData>(label, value);
}

bool tlObject::AddData(const nuxString& label, const mlVector3D& value)
{
    return Add<tlVectorData>(label, value);
}

bool tlObject::AddData(const nuxString& label, const mlQuaternion& value)
{
    return Add<tlQuaternionData>(label, value);
}

// The copy keeps the id but has no parent; Clone attaches one where needed.
std::unique_ptr<tlObject> tlObject::CloneOwn(bool cloneHints) const
{
    auto copy = std::make_unique<tlObject>();
    copy->m_id = m_id;
    copy->m_typeName = m_typeName;
    for (const auto& [label, field] : m_data)
    {
        // In label order into an empty map: each field goes at its end, without a search.
        copy->m_data.emplace_hint(copy->m_data.end(), label, std::unique_ptr<tlData>(field->Clone(cloneHints)));
    }
    return copy;
}

// The caller owns the result. With neither inheritance flag the whole chain is copied, NoInherited
// gives the own fields alone, and Flatten wins if both are set.
tlObject* tlObject::Clone(unsigned int flags) const
{
    const bool cloneHints = (flags & tlCloneFlag_Hints) != 0;
    std::unique_ptr<tlObject> copy = CloneOwn(cloneHints);
    if (m_parent == nullptr || ((flags & tlCloneFlag_NoInherited) != 0 && (flags & tlCloneFlag_Flatten) == 0))
    {
        return copy.release();
    }

    if ((flags & tlCloneFlag_Flatten) != 0)
    {
        // Nearest definitions first; the object's own fields are already in.
        for (const tlObject* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent)
        {
            // With a in the object, a and b in its parent, and b and c above that, the copy ends
            // with its own a, the parent's b and the topmost c. Having no parent, it no longer
            // answers IsOfType for the ancestors' types.
            for (const auto& [label, field] : ancestor->m_data)
            {
                if (!copy->m_data.contains(label))
                {
                    copy->m_data.emplace(label, std::unique_ptr<tlData>(field->Clone(cloneHints)));
                }
            }
        }
        return copy.release();
    }

    // The chain is copied from its top down, each copy attached as SetParent allows; a copy that it refuses goes
    // at once, chain and all. This is the recursive copy of each parent, without the recursion.
    std::vector<const tlObject*> chain;
    for (const tlObject* ancestor = m_parent; ancestor != nullptr; ancestor = ancestor->m_parent)
    {
        chain.push_back(ancestor);
    }
    std::unique_ptr<tlObject> above;
    // For an object under P under G, G is copied first, the copy of P adopts it, and the object's
    // copy then adopts that of P.
    for (auto level = chain.rbegin(); level != chain.rend(); ++level)
    {
        std::unique_ptr<tlObject> levelCopy = (*level)->CloneOwn(cloneHints);
        levelCopy->Adopt(std::move(above));
        above = std::move(levelCopy);
    }
    copy->Adopt(std::move(above));
    return copy.release();
}

void tlObject::Adopt(std::unique_ptr<tlObject> parent)
{
    if (parent == nullptr)
    {
        return;
    }
    SetParent(parent.get());
    // SetParent reports no refusal, so the pointer is what shows it. A refused parent is still
    // held by the argument and is deleted with its chain.
    if (m_parent == parent.get())
    {
        parent.release();  // owned through m_parent now
    }
}

// Binds the object's own fields only; tlDatabase::ResolveAll calls this for each level of the
// chain.
void tlObject::Resolve(const tlDatabase& database)
{
    for (const auto& [label, field] : m_data)
    {
        field->Resolve(database);
    }
}
