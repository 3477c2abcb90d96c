#pragma once

/// Lists threaded through pointer fields of the elements themselves, with a head pointer that the list's owner
/// keeps, so that nothing is allocated to link them. An element is on one list of a kind at a time; the fields
/// are named by member pointers, so that they may stay private to the element's class.

/// Doubly linked: the pools of fixed records move their records between such lists.
template <typename Element>
struct nuxIntrusiveList
{
    using Link = Element* Element::*;

    /// Puts `element` in front of `head`.
    template <Link next, Link previous>
    static void PushFront(Element*& head, Element& element)
    {
        element.*previous = nullptr;
        element.*next = head;
        if (head != nullptr)
        {
            head->*previous = &element;
        }
        head = &element;
    }

    /// Takes `element` out of the list that `head` starts and clears its links. An element on no list
    /// (both links null and not the head) is left as it is.
    template <Link next, Link previous>
    static void Remove(Element*& head, Element& element)
    {
        if (element.*previous != nullptr)
        {
            (element.*previous)->*next = element.*next;
        }
        else if (head == &element)
        {
            head = element.*next;
        }
        if (element.*next != nullptr)
        {
            (element.*next)->*previous = element.*previous;
        }
        element.*next = nullptr;
        element.*previous = nullptr;
    }
};

/// Singly linked lists threaded through one pointer field of the elements, newest first: the registration lists
/// of static factories and the scene's list of cache sets. Removing walks the list, which is short.
template <typename Element>
struct nuxIntrusiveForwardList
{
    using Link = Element* Element::*;

    /// Puts `element` in front of `head`.
    template <Link next>
    static void PushFront(Element*& head, Element& element)
    {
        element.*next = head;
        head = &element;
    }

    /// Takes `element` out of the list that `head` starts, if it is in it.
    template <Link next>
    static void Remove(Element*& head, Element& element)
    {
        for (Element** link = &head; *link != nullptr; link = &((*link)->*next))
        {
            if (*link == &element)
            {
                *link = element.*next;
                return;
            }
        }
    }
};
