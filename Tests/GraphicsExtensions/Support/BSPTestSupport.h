/*
 * Turns a tree built by the auBSPTree side into the engine's zlxGBSPTree, so that tests can run
 * engine code on it. Polygons, nodes and leaves are copied field by field, and the finished arrays
 * are then handed over to the new tree. The built tree is only read.
 */
#pragma once

#include "AU_BSPTree.h"
#include "ZLX_GBSPTree.h"

#include <memory>

/// The engine's tree of a built one, with `elementCount` plain elements.
inline std::unique_ptr<zlxGBSPTree> MakeTree(const auBSPTree& built, int elementCount = 1)
{
    // Serves both the polygon held in each node and the entries of the leaf array, so the two are
    // converted alike.
    const auto toLeaf = [](const auBSPPolygon& polygon) {
        zlxGBSPLeaf leaf;
        leaf.m_vertexCount = static_cast<int32_t>(polygon.vertices.size());
        for (size_t index = 0; index < polygon.vertices.size(); ++index)
        {
            const auBSPVertex& from = polygon.vertices[index];
            leaf.m_vertices[index] = {from.position.x, from.position.y, from.position.z, from.color, from.u, from.v};
        }
        leaf.m_chain = polygon.chain;
        leaf.m_elementIndex = polygon.element;
        leaf.m_boundingVolume = zlBoundingVolume(polygon.centre, polygon.radius);
        return leaf;
    };
    // Entries keep their order, because inside, outside, chain and root are copied unchanged and
    // must still refer to the same places.
    auto nodes = std::make_unique<zlxGBSPNode[]>(built.nodes.size());
    for (size_t index = 0; index < built.nodes.size(); ++index)
    {
        const auBSPNode& from = built.nodes[index];
        zlxGBSPNode& node = nodes[index];
        node.m_a = from.a;
        node.m_b = from.b;
        node.m_c = from.c;
        node.m_d = from.d;
        node.m_inside = from.inside;
        node.m_outside = from.outside;
        node.m_boundingVolume = zlBoundingVolume(from.centre, from.radius);
        node.m_polygon = toLeaf(from.polygon);
    }
    auto leaves = std::make_unique<zlxGBSPLeaf[]>(built.leaves.size());
    for (size_t index = 0; index < built.leaves.size(); ++index)
    {
        leaves[index] = toLeaf(built.leaves[index]);
    }
    auto tree = std::make_unique<zlxGBSPTree>();
    tree->SetTree(std::move(nodes), static_cast<int>(built.nodes.size()), std::move(leaves),
                  static_cast<int>(built.leaves.size()), built.root);
    zlSurfaceProperties surface;
    for (int element = 0; element < elementCount; ++element)
    {
        // Every element gets the same default surface. Polygons that name elements 0 to 2 need an
        // elementCount of 3.
        tree->AddElement(surface);
    }
    return tree;
}
