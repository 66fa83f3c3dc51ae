# Run after JUCE's LV2 helper has written the bundle's .ttl files (cmake -P, with MANIFEST and
# URI): names the window's description, ui.ttl, from the plug-in's entry in manifest.ttl too.
#
# JUCE 7.0.5 names ui.ttl only from the window's own entry. jalv reads what the window declares
# from the plug-in's data; without ui.ttl it misses ui:noUserResize, takes the window for one the
# user resizes, and then lets it grow with the zoom but never shrink again.
file(READ "${MANIFEST}" manifest)
set(link "<${URI}> rdfs:seeAlso <ui.ttl> .")
string(FIND "${manifest}" "${link}" found)
if(found EQUAL -1)
    file(APPEND "${MANIFEST}" "\n${link}\n")
endif()
