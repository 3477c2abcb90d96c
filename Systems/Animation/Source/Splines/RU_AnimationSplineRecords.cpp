/*
 * Reads and writes splines as blocks that carry a type name and a version. LoadSpline chooses the
 * class from the block's type name, while Serialise opens a block for a spline that already
 * exists; both hand over to SerialiseVersionAndData, which also closes the block. A Scalar spline
 * holds a second, float spline, whose block is nested inside its own data.
 */
#include "NUX_String.h"
#include "QL_Serialiser.h"
#include "RU_AnimationManager.h"
#include "RU_AnimationSplines.h"

#include <cstring>

template <typename T>
ruAnimationSpline<T>* ruAnimationSpline<T>::GetNewSpline(const nuxString& kindName)
{
    // The match is exact, case included. The caller owns the new spline, or gets null for an
    // unknown name.
    const char* name = kindName.c_str();
    if (std::strcmp(name, ruAnimationSplineLinear_TypeName) == 0)
    {
        return new ruAnimationSplineLinear<T>();
    }
    if (std::strcmp(name, ruAnimationSplineCubic_TypeName) == 0)
    {
        return new ruAnimationSplineCubic<T>();
    }
    if (std::strcmp(name, ruAnimationSplineCubicC2_TypeName) == 0)
    {
        return new ruAnimationSplineCubicC2<T>();
    }
    if (std::strcmp(name, ruAnimationSplineConstant_TypeName) == 0)
    {
        return new ruAnimationSplineConstant<T>();
    }
    if (std::strcmp(name, ruAnimationSplineScalar_TypeName) == 0)
    {
        return new ruAnimationSplineScalar<T>();
    }
    return nullptr;
}

template <typename T>
ruAnimationSpline<T>* ruAnimationSpline<T>::LoadSpline(qlSerialiser& serialiser)
{
    // The name is peeked at so that the right class can be made before its block is opened.
    const nuxString kindName = serialiser.PeekBlockType();
    ruAnimationSpline* spline = GetNewSpline(kindName);
    if (spline == nullptr)
    {
        ruAnimationManager::FileLoadError(nuxFormatString("Unrecognised splineType: %s", kindName.c_str()));
        serialiser.SkipBlock();
        // The answer is not null even for an unknown kind: the caller gets a new CubicC2 and the
        // stream stands after the skipped block. The caller owns the result in either case.
        return new ruAnimationSplineCubicC2<T>();
    }
    serialiser.BeginBlock(spline->GetSplineType(), nullptr);
    spline->SerialiseVersionAndData(serialiser);
    return spline;
}

template <typename T>
void ruAnimationSpline<T>::Serialise(qlSerialiser& serialiser)
{
    // The matching EndBlock is in SerialiseVersionAndData, so the two must be kept in step.
    serialiser.BeginBlock(GetSplineType(), nullptr);
    SerialiseVersionAndData(serialiser);
}

template <typename T>
void ruAnimationSpline<T>::SerialiseVersionAndData(qlSerialiser& serialiser)
{
    // Starting from the code version serves both directions: output writes it and passes the test
    // below, while input overwrites it with the stream's version.
    int version = GetCodeVersion();
    serialiser.TextFormatting("Version\t");
    serialiser.Serialise(version);
    serialiser.TextNewLine();
    if (version == GetCodeVersion())
    {
        SerialiseData(serialiser);
    }
    else
    {
        // A version read from a stream that failed is no version at all; the caller sees the stream's state.
        if (serialiser.Good())
        {
            ruAnimationManager::FileLoadError(nuxFormatString(
                "Version mismatch in ruAnimationSpline (data == %i, code == %i)", version, GetCodeVersion()));
        }
        // On a mismatch the spline keeps what it held, and the rest of its block is passed over so
        // that whatever follows can still be read.
        serialiser.SeekBlockEnd();
    }
    serialiser.EndBlock(qlSerialiser::c_defaultComment);
}

template <typename T>
void ruAnimationSplineScalar<T>::SerialiseData(qlSerialiser& serialiser)
{
    // The value comes before the nested spline in both directions; changing this order would break
    // existing records.
    ruSerialiseSplineValue(serialiser, m_value);
    if (serialiser.IsInput())
    {
        // LoadSpline does not answer null, so after a read there is a float spline, if perhaps a
        // fresh one standing in for an unknown kind.
        m_floatSpline.reset(ruAnimationSpline<float>::LoadSpline(serialiser));
    }
    else if (m_floatSpline)
    {
        m_floatSpline->Serialise(serialiser);
    }
    else
    {
        // A Scalar whose float spline could not be read is written with a keyless one, so it reads back.
        ruAnimationSplineLinear<float> keyless;
        keyless.Serialise(serialiser);
    }
    // The Scalar has no keys of its own and mirrors the count of its float spline. The cached
    // index restarts at 0 because an old one could lie beyond the new keys.
    this->SetKeyCount(m_floatSpline ? m_floatSpline->GetKeyCount() : 0);
    this->SetKeyIndexCache(0);
}

// The member bodies are in a source file, so each value type used elsewhere must be instantiated
// here. A new value type needs a line for the base and one for each kind.
template class ruAnimationSpline<float>;
template class ruAnimationSpline<mlVector3D>;
template class ruAnimationSpline<mlVector4D>;
template class ruAnimationSpline<ruPackedQuaternion>;
template class ruAnimationSplineScalar<float>;
template class ruAnimationSplineScalar<mlVector3D>;
template class ruAnimationSplineScalar<mlVector4D>;
template class ruAnimationSplineScalar<ruPackedQuaternion>;

template class ruAnimationSplineLinear<float>;
template class ruAnimationSplineLinear<mlVector3D>;
template class ruAnimationSplineLinear<mlVector4D>;
template class ruAnimationSplineLinear<ruPackedQuaternion>;
template class ruAnimationSplineConstant<float>;
template class ruAnimationSplineConstant<mlVector3D>;
template class ruAnimationSplineConstant<mlVector4D>;
template class ruAnimationSplineConstant<ruPackedQuaternion>;
template class ruAnimationSplineCubic<float>;
template class ruAnimationSplineCubic<mlVector3D>;
template class ruAnimationSplineCubic<mlVector4D>;
template class ruAnimationSplineCubic<ruPackedQuaternion>;
template class ruAnimationSplineCubicC2<float>;
template class ruAnimationSplineCubicC2<mlVector3D>;
template class ruAnimationSplineCubicC2<mlVector4D>;
template class ruAnimationSplineCubicC2<ruPackedQuaternion>;
