import { Component, type ErrorInfo, type ReactNode } from 'react';
import { errorMessage } from '../../shared/errorMessage';
import { FailurePage } from './FailurePage';

interface AppErrorBoundaryState {
  failure: string | null;
}

// A view that fails while drawing would take the whole page down with it, header and all, on
// every start. The page then shows the failure instead, with backup and import still at hand.
export class AppErrorBoundary extends Component<{ children: ReactNode }, AppErrorBoundaryState> {
  state: AppErrorBoundaryState = { failure: null };

  static getDerivedStateFromError(error: unknown): AppErrorBoundaryState {
    return { failure: errorMessage(error) };
  }

  componentDidCatch(error: unknown, info: ErrorInfo) {
    console.error('Page failed', error, info.componentStack);
  }

  private readonly retry = () => this.setState({ failure: null });

  render() {
    if (this.state.failure === null) return this.props.children;
    return <FailurePage message={this.state.failure} onRetry={this.retry} />;
  }
}
