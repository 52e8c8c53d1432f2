package android.os;

/** Stands in for the phone's class of this name: the oldest system that gets the current plug-in. */
public final class Build {
    public static final class VERSION {
        public static final int SDK_INT = 25;
    }
}
