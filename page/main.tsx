import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './style/app.css';
import './style/assists.css';
import './style/storage.css';
import './style/sheets.css';
import './style/bulk.css';
import './style/insights.css';
import { AppErrorBoundary } from './views/app/AppErrorBoundary';
import { AppShell } from './views/app/AppShell';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <AppErrorBoundary>
      <AppShell />
    </AppErrorBoundary>
  </StrictMode>,
);
