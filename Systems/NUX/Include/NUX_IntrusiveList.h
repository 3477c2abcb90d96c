#pragma once

/// Doubly linked lists threaded through two pointer fields of the elements themselves, with a head pointer
/// that the list's owner keeps: the pools of fixed records move their records between such lists without
/// allocating. An element is on one list at a time; the fields are named by member pointers, so that they
/// may stay private to the element's class.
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
