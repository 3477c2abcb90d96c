#include "QL_Serialiser.h"
#include "ZLX_EffectBase.h"
#include "ZLX_EffectFactory.h"
#include "ZLX_EffectGroup.h"

void zlxEffectGroup::SerialiseData(qlSerialiser& serialiser)
{
    SerialiseEffects(serialiser);
    if (serialiser.IsInput())
    {
        zlSceneNode::SerialiseData(serialiser);
        return;
    }

    // The children are not part of a group's record: they wait under a stand-in node while the node part is
    // written, and come back in their order.
    const auto moveChildren = [](zlSceneNode& from, zlSceneNode& to) {
        zlSceneNode* previous = nullptr;
        while (zlSceneNode* child = from.GetFirstChild())
        {
            child->SetParentAfter(&to, previous);
            previous = child;
        }
    };
    zlSceneNode holder;
    moveChildren(*this, holder);
    zlSceneNode::SerialiseData(serialiser);
    moveChildren(holder, *this);
}

void zlxEffectGroup::SerialiseEffects(qlSerialiser& serialiser)
{
    // Each effect is a block, of at least one byte in any form.
    constexpr int c_minimumEffectBytes = 1;
    int count = m_effectCount;
    serialiser.TextFormatting("effect count: ");
    serialiser.SerialiseCount(count, c_minimumEffectBytes);
    serialiser.TextNewLine();

    if (!serialiser.IsInput())
    {
        for (zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->GetNext())
        {
            serialiser.BeginBlock(effect->GetEffectType(), nullptr);
            effect->SerialiseData(serialiser);
            serialiser.EndBlock(qlSerialiser::c_defaultComment);
        }
        return;
    }

    for (int index = 0; index < count && serialiser.Good(); ++index)
    {
        const nuxString type = serialiser.PeekBlockType();
        if (!serialiser.Good())
        {
            break;
        }
        zlxEffectFactory* factory = zlxEffectFactory::Find(type);
        if (factory == nullptr)
        {
            serialiser.SkipBlock();
            continue;
        }
        zlxEffectBase* effect = factory->CreateInstance();
        serialiser.BeginBlock(type, nullptr);
        effect->SerialiseData(serialiser);
        serialiser.EndBlock(qlSerialiser::c_defaultComment);
        AddEffect(effect);
    }
}

void zlxEffectGroup::CloneData(zlSceneNode& target) const
{
    zlSceneNode::CloneData(target);
    auto* group = dynamic_cast<zlxEffectGroup*>(&target);
    if (group == nullptr)
    {
        return;
    }
    group->DeleteEffects();
    // An effect whose type has no factory cannot be made, and is left out of the copy.
    for (const zlxEffectBase* effect = m_firstEffect; effect != nullptr; effect = effect->GetNext())
    {
        if (zlxEffectFactory* factory = zlxEffectFactory::Find(effect->GetEffectType()))
        {
            zlxEffectBase* copy = factory->CreateInstance();
            effect->CloneData(*copy);
            group->AddEffect(copy);
        }
    }
}
