#include "PL_CollisionMaterial.h"

void plCollisionMaterial::Initialise()
{
    const int32_t index = m_index;
    plCollisionMaterial* const next = m_next;
    plCollisionMaterial* const previous = m_previous;
    *this = plCollisionMaterial();
    m_index = index;
    m_next = next;
    m_previous = previous;
}

void plCollisionMaterial::AddToList(plCollisionMaterial*& head)
{
    m_previous = nullptr;
    m_next = head;
    if (head != nullptr)
    {
        head->m_previous = this;
    }
    head = this;
}

void plCollisionMaterial::RemoveFromList(plCollisionMaterial*& head)
{
    if (m_previous != nullptr)
    {
        m_previous->m_next = m_next;
    }
    else if (head == this)
    {
        head = m_next;
    }
    if (m_next != nullptr)
    {
        m_next->m_previous = m_previous;
    }
    m_next = nullptr;
    m_previous = nullptr;
}
