// SPDX-License-Identifier: MIT
// CellList: a singly linked list of points.  The game keeps one kind, the
// journal of a real move's capture; the test support lists cells too.
//
//   CaptureJournal  a list of CaptureEntry records: a point a capture changed
//                   and the value it held before (rules/capture.h)
//   CellQueue       a list of flat cell indices (the plain search's
//                   candidates, tests/support/plain_search.h)
//
// The game appends and walks a list from its head.  Inserting at the head
// (prepend), `cursor` and reading by position (itemAt) are the test support's:
// it reads the journals by position to compare them.  `cursor` is the node
// that append or prepend inserted last; removeFirst moves it on so that it
// never points at a freed node.
//
// Nodes come from a free list of their own type, refilled a block at a time,
// so a move's journal costs no heap traffic once warm.  A block that cannot
// be had stops the program with a message on standard error.  Reading a list
// front to back through itemAt is linear, not quadratic: the list remembers
// the node it read last.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <new>

struct CaptureEntry {
    int cell = 0;           // flat index of the point
    int previousValue = 0;  // the board value just before the capture

    bool operator==(const CaptureEntry& o) const {
        return cell == o.cell && previousValue == o.previousValue;
    }
};

template <typename Element>
struct CellList {
    struct Node {
        Node* next;
        Element element;
    };

    Node* head = nullptr;
    Node* cursor = nullptr;
    Node* tail = nullptr;
    int count = 0;

    CellList() = default;
    ~CellList() { clear(); }
    CellList(const CellList&) = delete;
    CellList& operator=(const CellList&) = delete;
    CellList(CellList&& other) noexcept { takeFrom(other); }
    CellList& operator=(CellList&& other) noexcept {
        if (this != &other) {
            clear();
            takeFrom(other);
        }
        return *this;
    }

    void append(const Element& element) {
        Node* node = newNode(element, nullptr);
        cursor = node;
        if (tail != nullptr) tail->next = node;
        tail = node;
        if (head == nullptr) head = node;
        ++count;
    }

    void prepend(const Element& element) {
        Node* node = newNode(element, head);
        head = node;
        cursor = node;
        if (tail == nullptr) tail = node;
        ++count;
        forgetRead();
    }

    void removeFirst() {
        if (head == nullptr) return;
        Node* old = head;
        if (old == tail) {
            cursor = nullptr;
            tail = nullptr;
        } else if (cursor == old) {
            cursor = old->next;
        }
        head = old->next;
        freeNode(old);
        --count;
        forgetRead();
    }

    // The element `index` steps from the head.  An index out of range yields
    // the head's element, and an empty list a value-initialised element.
    Element itemAt(int index) const {
        if (head == nullptr) return Element{};
        if (index <= 0 || index >= count) return head->element;
        if (readNode == nullptr || readIndex > index) {
            readNode = head;
            readIndex = 0;
        }
        while (readIndex < index) {
            readNode = readNode->next;
            ++readIndex;
        }
        return readNode->element;
    }

    void clear() {
        while (count != 0)
            removeFirst();
    }

   private:
    // The last node itemAt reached; a removal at the head or an insertion
    // before it shifts every position, so those forget it.
    mutable Node* readNode = nullptr;
    mutable int readIndex = 0;

    void forgetRead() { readNode = nullptr; }

    void takeFrom(CellList& other) {
        head = other.head;
        cursor = other.cursor;
        tail = other.tail;
        count = other.count;
        other.head = other.cursor = other.tail = nullptr;
        other.count = 0;
        other.forgetRead();
    }

    // Free nodes of this element type, linked through `next`.  Blocks are
    // chained from `blocks` and never returned to the heap: a game needs a few
    // hundred nodes at most, and the chain keeps every block reachable.
    static constexpr int BLOCK_NODES = 256;
    struct Block {
        Block* previous;
        Node nodes[BLOCK_NODES];
    };
    static inline Node* freeNodes = nullptr;
    static inline Block* blocks = nullptr;

    static Node* newNode(const Element& element, Node* next) {
        if (freeNodes == nullptr) refill();
        Node* node = freeNodes;
        freeNodes = node->next;
        node->next = next;
        node->element = element;
        return node;
    }

    static void freeNode(Node* node) {
        node->next = freeNodes;
        freeNodes = node;
    }

    static void refill() {
        Block* block = new (std::nothrow) Block;
        if (block == nullptr) {
            std::fputs("kvadrin: out of memory for a list node\n", stderr);
            std::exit(EXIT_FAILURE);
        }
        block->previous = blocks;
        blocks = block;
        for (int i = 0; i < BLOCK_NODES; ++i) {
            block->nodes[i].next = i + 1 < BLOCK_NODES ? &block->nodes[i + 1] : nullptr;
        }
        freeNodes = block->nodes;
    }
};

using CellQueue = CellList<int>;
using CaptureJournal = CellList<CaptureEntry>;
